#include "scenes/scene_registry.h"

#include <string>

#include "content/template_names.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "scenes/demo_scene.h"
#include "scenes/effect_templates.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/piece_templates.h"
#include "scenes/terrain_templates.h"

namespace {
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
  SceneManager::Register("Menu", BuildMenuScene);
  SceneManager::Register("Gameplay", BuildGameplayScene);
  SceneManager::Register("Demo", BuildDemoScene);
  RegisterMissingTemplates();
}
