// Validation benchmark: the shipped levels validated as `resortera validate --jobs 2` does it
// (the same worker pool and solver), timed on the wall clock and in the workers' CPU time, and
// projected to the game's 378 levels. The goal: all 378 within 10 minutes on 2 workers.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "content/game_content.h"
#include "platform/core/log.h"
#include "scripted_play/scripted_game.h"
#include "solver/validate.h"

namespace {
constexpr int kWorkers = 2;
constexpr int kGameLevels = 378;
constexpr double kGoalSeconds = 600;

double ChildrenCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}
}  // namespace

int main() {
  SetMinimumLogLevel(LogLevel::kWarning);
  if (!ScriptedGame::Prepare()) return 1;
  const int count = static_cast<int>(Content::Get()->container.niveles.size());
  std::vector<int> levels;
  for (int l = 1; l <= count; ++l) levels.push_back(l);

  const double cpuBefore = ChildrenCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const std::vector<LevelResult> results =
      ValidateLevels(levels, kWorkers, SearchSettings{}, nullptr);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = ChildrenCpuSeconds() - cpuBefore;

  int passed = 0, shots = 0;
  double played = 0;
  for (const LevelResult& r : results) {
    passed += r.passed;
    shots += r.shotsTried;
    played += r.simulatedSeconds;
  }
  const double projected = wall * kGameLevels / count;
  std::printf("%d levels, %d passed, %d workers: %.2f s wall, %.2f s of worker CPU\n", count,
              passed, kWorkers, wall, cpu);
  std::printf("per level: %.3f s of CPU, %.1f shots, %.0f s of play\n", cpu / count,
              static_cast<double>(shots) / count, played / count);
  std::printf("projected to %d levels: %.0f s wall (%.0f s from the CPU time alone)\n", kGameLevels,
              projected, cpu / kWorkers * kGameLevels / count);
  std::printf("goal validation_wall_seconds_378_levels_2_workers %.1f %.0f %s\n", projected,
              kGoalSeconds, projected <= kGoalSeconds ? "ok" : "short");
  return 0;
}
