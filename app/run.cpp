// Game set-up and the headless runner.
#include "app/run.h"

#include "app/window_runner.h"
#include "platform/application.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render_system.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "scenes/scene_registry.h"
#include "services/save_command.h"

namespace {
int RunHeadless(const Options& options) {
  for (int frame = 0; frame < options.frames && !Application::IsQuitting(); ++frame)
    Engine::RunFrame(options.dt);
  return 0;
}
}  // namespace

int RunGame(const Options& options) {
  if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
  if (options.seed) Random::InitState(*options.seed);
  if (!options.assetsDir.empty()) Assets::SetRoot(options.assetsDir);
  // Headless runs keep the nominal window size, so cameras and canvases see the same shape.
  Screen::SetSize(options.windowWidth, options.windowHeight);
  RenderSystem::Install();
  RegisterGameScenes();
  SceneManager::LoadSceneNow(0);
  if (!options.headless) return RunWindowed(options);
  if (!options.screenshot.empty()) return RunOffscreen(options);
  return RunHeadless(options);
}

int RunSaveTool(int argc, char** argv) {
  return RunSaveCommand(argc, argv);
}
