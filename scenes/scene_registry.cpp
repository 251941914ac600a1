#include "scenes/scene_registry.h"

#include <string>

#include "content/template_names.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/template.h"
#include "scenes/demo_scene.h"
#include "scenes/effect_templates.h"
#include "scenes/gameplay_scene.h"
#include "scenes/piece_templates.h"
#include "scenes/terrain_templates.h"

namespace {
// Stands in for the menu until the menu scene exists: a camera over an empty view.
void BuildMenuPlaceholder() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
}

// Piece and effect templates not registered by their own subsystem yet get an empty stand-in,
// so levels can load; a real registration (before or after) always wins.
void RegisterMissingTemplates() {
  for (std::string_view name : template_names::kAll) {
    const std::string key(name);
    if (TemplateRegistry::Find(key)) continue;
    TemplateRegistry::Register({key, [key] { return GameObject::Create(key); }});
  }
}
}  // namespace

void RegisterGameScenes() {
  if (SceneManager::SceneCount() > 0) return;
  RegisterTerrainTemplates();
  RegisterEffectTemplates();
  RegisterPieceTemplates();
  SceneManager::Register("Menu", BuildMenuPlaceholder);
  SceneManager::Register("Gameplay", BuildGameplayScene);
  SceneManager::Register("Demo", BuildDemoScene);
  RegisterMissingTemplates();
}
