// Game set-up and the headless runner.
#include "app/run.h"

#include <chrono>
#include <thread>

#include "app/game_start.h"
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
#include "services/save_command.h"

namespace {
int RunHeadless(const Options& options) {
  // A recording device (the disk driver) plays in real time: frames keep pace with it, so the
  // file holds the game's sounds where they happen.
  const bool paced = Audio::HasDevice();
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < options.frames && !Application::IsQuitting(); ++frame) {
    Engine::RunFrame(options.dt);
    if (paced)
      std::this_thread::sleep_until(start +
                                    std::chrono::duration<double>((frame + 1) * options.dt));
  }
  return 0;
}
}  // namespace

int RunGame(const Options& options) {
  if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
  if (options.seed) Random::InitState(*options.seed);
  if (!options.assetsDir.empty()) Assets::SetRoot(options.assetsDir);
  if (options.checkContent) return RunCheckContent();
  LogInfo("assets: %s", Assets::Root().c_str());
  if (!BootGame({options.windowWidth, options.windowHeight, options.headless})) return 1;
  if (!OpenFirstScene(options)) return 1;
  // Sandbox test balls go into the opened level.
  if (options.level > 0)
    for (const DropRequest& d : options.drops) ScheduleDrop(d.time, d.position, d.velocity);
  int code = 0;
  if (!options.headless) {
    code = RunWindowed(options);
  } else if (!options.screenshot.empty()) {
    code = RunOffscreen(options);
  } else {
    code = RunHeadless(options);
  }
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
