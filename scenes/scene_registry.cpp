#include "scenes/scene_registry.h"

#include "platform/scene_manager.h"
#include "scenes/demo_scene.h"

void RegisterGameScenes() {
  if (SceneManager::SceneCount() > 0) return;
  SceneManager::Register("Demo", BuildDemoScene);
}
