// Replay benchmark: an attempt at level 6 (four shots, three abilities, then the structure
// settling) is recorded in process, then replayed headless from its recording, and the same
// frames are run again with no script. Reported: how many times faster than real time the
// replay runs, against the same frames without input (which do less: no shot flies), and the
// heap allocations the script player makes while feeding the events (none are allowed). And
// the peak resident memory of reading a script of a million events, in a child process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "scenes/game_boot.h"
#include "scripted_play/game_state.h"
#include "scripted_play/recorder.h"
#include "scripted_play/script.h"
#include "scripted_play/script_player.h"
#include "scripted_play/scripted_game.h"
#include "services/ads.h"

namespace {
constexpr int kLevel = 6;
constexpr uint64_t kSeed = 2024;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kSettleSeconds = 8;

// Plays the attempt through ScriptedGame with a recorder watching the input.
Script RecordAttempt(uint64_t& finalHash) {
  RecordingHeader header;
  header.seed = kSeed;
  header.level = kLevel;
  Recorder recorder(header);
  ScriptedGame game;
  game.Start({.level = kLevel, .seed = kSeed, .dt = kDt});
  game.Shoot(1, {-2.4f, -0.8f});
  game.Shoot(2, {-2.4f, -0.5f}, 0.8f);
  game.Shoot(3, {-2.4f, -0.3f}, 0.9f);
  const int last = game.Shoot(4, {-2.4f, -1.0f}, 0.7f);
  game.StepUntilDone(last);
  game.StepSeconds(kSettleSeconds);
  Script script = recorder.recording();
  script.dts.assign(static_cast<size_t>(game.Status().frame), kDt);
  finalHash = game.Hash();
  for (const std::string& p : game.player().problems()) std::printf("problem: %s\n", p.c_str());
  return script;
}

// Peak resident memory (MiB) of a child that reads a script of a million press and release
// events from memory, as --script does once the file is read; -1 when it could not be read.
double MillionEventPeakMiB() {
  const pid_t child = fork();
  if (child == 0) {
    std::string text = "{\"events\": [\n";
    for (int i = 0; i < 1000000; ++i) {
      char event[96];
      std::snprintf(event, sizeof event, "%s{\"t\": %.4f, \"%s\": [%d, 200]}", i ? ",\n" : "",
                    i * 0.0005, i % 2 ? "release" : "press", 100 + i % 50);
      text += event;
    }
    text += "\n]}\n";
    Script script;
    std::string error;
    const bool read = ParseScript(text, script, error) && script.events.size() == 1000000;
    _exit(read ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
}

struct Run {
  double seconds = 0;
  long long scriptAllocations = 0;  // made while feeding the events (outside the frames)
  uint64_t hash = 0;
};

void OpenLevel() {
  Engine::Reset();
  Ads::ResetProgressState();
  Random::InitState(kSeed);
  OpenGameplayLevel(kLevel);
}

// The recorded frames, with the recording's events fed (replay) or without any input (bare).
Run Measure(const Script& recording, bool replay) {
  OpenLevel();
  ScriptPlayer player("replay");
  if (replay) player.SetEvents(recording.events);
  Run r;
  const auto start = std::chrono::steady_clock::now();
  for (float dt : recording.dts) {
    if (replay) {
      const long long before = alloc_counter::Count();
      player.BeforeFrame();
      r.scriptAllocations += alloc_counter::Count() - before;
    }
    Engine::RunFrame(dt);
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.hash = GameStateHash();
  return r;
}
}  // namespace

int main() {
  // First, while the process is small: the child's peak is then the reading's.
  const double millionPeak = MillionEventPeakMiB();
  SetMinimumLogLevel(LogLevel::kError);
  if (!ScriptedGame::Prepare()) return 1;
  uint64_t recordedHash = 0;
  const Script recording = RecordAttempt(recordedHash);
  const auto frames = static_cast<double>(recording.dts.size());
  double played = 0;
  for (float dt : recording.dts) played += dt;

  // Best of five for the timings; the counts and hashes are the same on every run.
  Run replay = Measure(recording, true), bare = Measure(recording, false);
  for (int i = 0; i < 4; ++i) {
    replay.seconds = std::min(replay.seconds, Measure(recording, true).seconds);
    bare.seconds = std::min(bare.seconds, Measure(recording, false).seconds);
  }
  Engine::Reset();

  const double speed = played / replay.seconds;
  std::printf("level %d: %.0f frames (%.1f s of play, %zu recorded events)\n", kLevel, frames,
              played, recording.events.size());
  std::printf("replay      : %.3f ms (%.1f us per frame), %.0fx real time, hash %s the run's\n",
              replay.seconds * 1e3, replay.seconds * 1e6 / frames, speed,
              replay.hash == recordedHash ? "equals" : "DIFFERS FROM");
  std::printf("no script   : %.3f ms (%.1f us per frame), %.0fx real time\n", bare.seconds * 1e3,
              bare.seconds * 1e6 / frames, played / bare.seconds);
  std::printf("replay / no script: %.3f\n", replay.seconds / bare.seconds);
  if (alloc_counter::kActive)
    std::printf("goal replay_script_allocations %lld 0 %s\n", replay.scriptAllocations,
                replay.scriptAllocations == 0 ? "ok" : "short");
  else
    std::printf("goal replay_script_allocations -1 0 short\n");
  std::printf("script of 10^6 events read in %.0f MiB at peak\n", millionPeak);
  std::printf("goal script_million_events_peak_mib %.0f 200 %s\n", millionPeak,
              millionPeak >= 0 && millionPeak < 200 ? "ok" : "short");
  std::printf("goal replay_speed_level6 %.0f 500 %s\n", speed,
              speed >= 500 && replay.hash == recordedHash ? "ok" : "short");
  return 0;
}
