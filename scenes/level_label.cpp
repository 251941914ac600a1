#include "scenes/level_label.h"

#include "menu/level_manager.h"
#include "platform/ui/text.h"

std::string EtiquetaNivel::Etiqueta(int32_t nivel) {
  if (nivel < 1) return "";
  const int32_t d = nivel - 1;
  return "Nivel " + std::to_string(d / LevelManager::kNivelesPorMundo + 1) + "-" +
         std::to_string(d % LevelManager::kNivelesPorMundo + 1);
}

void EtiquetaNivel::LateUpdate() {
  // Leaving for the menu sets the number to 0: the label keeps the level just played.
  if (!texto || LevelManager::nivel < 1 || LevelManager::nivel == mostrado_) return;
  mostrado_ = LevelManager::nivel;
  texto->text = Etiqueta(mostrado_);
}
