// The soak session: its data folder, the progress a player who has opened every level would
// have, the attempts and the memory samples.
#include "endurance/soak.h"
#include "endurance/scratch_dir.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "content/audios_so.h"
#include "content/game_content.h"
#include "endurance/soak_player.h"
#include "menu/level_manager.h"
#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "scripted_play/scripted_game.h"
#include "services/preference_keys.h"

namespace {
// Every level open with a best score of three stars, so the menu reaches every world and
// level, and the first-shot hint over.
void OpenEveryLevel(int levels, const AudiosSo& config) {
  for (int n = 1; n <= levels + 1; ++n) {
    PlayerPrefs::SetInt(LevelOpenKey(config.nivelString, n), 1);
    if (n <= levels)
      PlayerPrefs::SetInt(BestScoreKey(config.nivelString, n, config.scoreString), 60000);
  }
  PlayerPrefs::SetInt(kFirstShotHintKey, 1);
  PlayerPrefs::Save();
}

}  // namespace

long long ResidentKib() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  // The second field of statm counts resident pages, not bytes: 2560 pages of 4096 bytes make
  // 10240 KiB.
  return resident * static_cast<long long>(sysconf(_SC_PAGESIZE)) / 1024;
}

double GrowthPercent(const std::vector<SoakSample>& samples) {
  if (samples.size() < 2) return 0;
  const double first = static_cast<double>(samples.front().residentKib);
  const double last = static_cast<double>(samples.back().residentKib);
  return first > 0 ? (last - first) / first * 100 : 0;
}

bool SoakReport::Passed(double maxGrowthPercent) const {
  // Growth equal to the limit passes, and so does memory that shrank, as its growth is negative.
  return problems.empty() && !timedOut && growthPercent <= maxGrowthPercent;
}

SoakReport RunSoak(const SoakOptions& options, std::FILE* progress) {
  SoakReport report;
  const bool ownDir = options.dataDir.empty();
  const std::string dataDir = ownDir ? NewScratchDir("soak") : options.dataDir;
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  if (!ScriptedGame::Prepare(options.assetsDir, dataDir)) {
    report.problems.push_back("the game's content does not load");
    return report;
  }
  const int levels = static_cast<int>(Content::Get()->container.niveles.size());
  OpenEveryLevel(levels, Content::Get()->config);
  const int authoringBefore = AuthoringErrorCount();

  {
    ScriptedGame game;
    game.Start({.level = 0, .seed = options.seed});
    SoakPlayer player(game, options.seed, levels, report);
    for (int a = 1; a <= options.attempts; ++a) {
      if (options.timeLimitSeconds > 0 && elapsed() > options.timeLimitSeconds) {
        report.timedOut = true;
        break;
      }
      if (!player.PlayAttempt()) break;
      game.ForgetFinished();
      report.attempts = a;
      if (a % options.sampleEvery == 0) {
        report.samples.push_back({a, ResidentKib(), elapsed()});
        if (progress) {
          const SoakSample& s = report.samples.back();
          std::fprintf(progress, "attempt %d: resident %lld KiB", a, s.residentKib);
          // The allocator's own count of bytes in use (0 under the sanitizers' allocator).
          if (const size_t heap = mallinfo2().uordblks)
            std::fprintf(progress, ", heap in use %zu KiB", heap / 1024);
          std::fprintf(progress, ", %.1f s\n", s.seconds);
          std::fflush(progress);
        }
      }
    }
    for (const std::string& p : game.player().problems()) report.problems.push_back(p);
  }
  if (AuthoringErrorCount() > authoringBefore)
    report.problems.push_back(std::to_string(AuthoringErrorCount() - authoringBefore) +
                              " authoring errors");
  if (report.attempts < options.attempts && !report.timedOut && report.problems.empty())
    report.problems.push_back("the session stopped after attempt " +
                              std::to_string(report.attempts));
  report.growthPercent = GrowthPercent(report.samples);
  report.seconds = elapsed();
  if (ownDir) {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
  return report;
}
