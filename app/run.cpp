// Game set-up and the headless runner.
#include "app/run.h"

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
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
  RegisterGameScenes();
  SceneManager::LoadSceneNow(0);
  if (!options.headless) {
    LogError("the windowed loop is not available in this build; use --headless");
    return 1;
  }
  return RunHeadless(options);
}

int RunSaveTool(int argc, char** argv) {
  return RunSaveCommand(argc, argv);
}
