#include "scenes/level_label.h"

#include <string>

#include "menu/level_manager.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/scene_widgets.h"

void EtiquetaNivel::Mostrar(LocalizedLabel& label, int32_t nivel) {
  const int32_t d = nivel - 1;
  label.Show(TextId::kLevelLabel, std::to_string(d / LevelManager::kNivelesPorMundo + 1),
             std::to_string(d % LevelManager::kNivelesPorMundo + 1));
}

std::string EtiquetaNivel::WorldAndPlace(int32_t nivel) {
  const int32_t d = nivel - 1;
  return std::to_string(d / LevelManager::kNivelesPorMundo + 1) + "-" +
         std::to_string(d % LevelManager::kNivelesPorMundo + 1);
}

void EtiquetaNivel::LateUpdate() {
  // Leaving for the menu sets the number to 0: the label keeps the level just played.
  if (!texto || LevelManager::nivel < 1 || LevelManager::nivel == mostrado_) return;
  mostrado_ = LevelManager::nivel;
  Mostrar(scene_widgets::Localized(*texto), mostrado_);
}
