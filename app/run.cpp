// Game set-up and the headless runner.
#include "app/run.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/data_folder_claim.h"
#include "app/game_start.h"
#include "app/path_checks.h"
#include "app/window_runner.h"
#include "content/content_check.h"
#include "platform/audio/audio.h"
#include "platform/core/application.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "scenes/game_boot.h"
#include "scenes/sandbox.h"
#include "scripted_play/game_state.h"
#include "scripted_play/scripted_run.h"
#include "services/save_command.h"

namespace {
// With a recording device (the disk driver) each frame waits for the device to have taken the
// game's time in sound, so the file holds the game's sounds where they happen even when the
// machine is too busy to keep real time. It waits as long as the device moves on (a starved
// audio thread only comes late); only a device that takes nothing for a second is given up on.
void KeepPaceWithTheDevice(double deviceStart, double gameSeconds) {
  constexpr std::chrono::seconds kStall{1};
  double taken = Audio::DeviceSeconds();
  auto lastProgress = std::chrono::steady_clock::now();
  while (taken - deviceStart < gameSeconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double now = Audio::DeviceSeconds();
    if (now > taken) {
      taken = now;
      lastProgress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastProgress > kStall) {
      return;
    }
  }
}

int RunHeadless(const Options& options, ScriptedRun& run) {
  const bool paced = Audio::HasDevice();
  const double deviceStart = Audio::DeviceSeconds();
  double elapsed = 0;
  for (int frame = 0; !Application::IsQuitting(); ++frame) {
    if (options.frames >= 0 ? frame >= options.frames : run.Over()) break;
    const float dt = run.BeforeFrame(options.dt);
    Engine::RunFrame(dt);
    run.AfterFrame();
    elapsed += dt;
    if (paced) KeepPaceWithTheDevice(deviceStart, elapsed);
  }
  return 0;
}

// Reads the script or recording before anything starts; a replay takes its start options from
// the recording. False (exit 2) on a bad file.
bool LoadScripted(Options& options, ScriptedRun& run) {
  std::string error;
  if (!run.Load(options.script, options.replay, error)) {
    std::fprintf(stderr, "resortera: %s\n", error.c_str());
    return false;
  }
  if (const auto& header = run.replayHeader()) {
    options.seed = header->seed;
    options.level = header->level;
    options.windowWidth = header->width;
    options.windowHeight = header->height;
    if (options.frames < 0) options.frames = run.recordedFrames();
  }
  return true;
}

// The recording's header: how this run starts.
RecordingHeader StartOf(const Options& o) {
  RecordingHeader h;
  h.seed = o.seed;
  h.level = o.level;
  h.width = o.windowWidth;
  h.height = o.windowHeight;
  return h;
}
}  // namespace

namespace {
// What a run holds from its start to its end.
struct RunState {
  Options options;
  ScriptedRun run;
};
}  // namespace

int RunGame(const Options& given) {
  // On the heap, and never freed in the browser: there the window's turns run from the page's
  // frame callback after this function has been left (RunWindowed does not return).
  auto state = std::make_unique<RunState>();
  state->options = given;
  Options& options = state->options;
  ScriptedRun& run = state->run;
  if (!LoadScripted(options, run)) return 2;
  if (const std::string problem = PathProblems(options); !problem.empty()) {
    std::fprintf(stderr, "resortera: %s\n", problem.c_str());
    return 2;
  }
  if (!options.record.empty()) run.StartRecording(options.record, StartOf(options));
  if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
  if (options.seed) Random::InitState(*options.seed);
  if (!options.assetsDir.empty()) Assets::SetRoot(options.assetsDir);
  if (options.checkContent) return RunCheckContent();
  // Before the first load: who may write the save and the preferences.
  ClaimDataFolder(options);
  LogInfo("assets: %s", Assets::Root().c_str());
  const VideoSubsystem video(!options.headless);
  if (!BootGame({options.windowWidth, options.windowHeight, options.headless})) return 1;
  if (!OpenFirstScene(options)) return 1;
  // Sandbox test balls go into the opened level.
  if (options.level > 0)
    for (const DropRequest& d : options.drops) ScheduleDrop(d.time, d.position, d.velocity);
  int code = 0;
  if (!options.headless) {
    code = RunWindowed(options, run);
  } else if (!options.screenshot.empty()) {
    code = RunOffscreen(options, run);
  } else {
    code = RunHeadless(options, run);
  }
  const int scripted = run.Finish();
  if (code == 0) code = scripted;
  if (options.hash) std::printf("hash %016llx\n", static_cast<unsigned long long>(GameStateHash()));
  if (!WriteRequestedDump(options) && code == 0) code = 1;
  // Changes are written as they happen; this flushes any still waiting for their frame.
  PlayerPrefs::Save();
  // Tear the scene down while the engine's registries still exist, not in static destruction.
  Engine::Reset();
  // Closes the device, so a recording is complete on disk.
  Audio::Shutdown();
  return code;
}

int RunSaveTool(int argc, char** argv) {
  return RunSaveCommand(argc, argv);
}
