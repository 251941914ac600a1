#include "scenes/scene_registry.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "scenes/demo_scene.h"
#include "scenes/gameplay_scene.h"
#include "scenes/terrain_templates.h"

namespace {
// Stands in for the menu until the menu scene exists: a camera over an empty view.
void BuildMenuPlaceholder() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
}
}  // namespace

void RegisterGameScenes() {
  if (SceneManager::SceneCount() > 0) return;
  RegisterTerrainTemplates();
  SceneManager::Register("Menu", BuildMenuPlaceholder);
  SceneManager::Register("Gameplay", BuildGameplayScene);
  SceneManager::Register("Demo", BuildDemoScene);
}
