// EtiquetaNivel: the small HUD label that says which level is played, "Nivel 2-5" for the
// fifth level of world 2. It follows LevelManager::nivel, so the next level relabels it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/component.h"

class Text;

class EtiquetaNivel : public Component {
 public:
  Text* texto = nullptr;

  // "Nivel W-L" for a global level number (1-based); "" for none.
  static std::string Etiqueta(int32_t nivel);

  // Rewrites the label when the level number has changed (no allocation otherwise).
  void LateUpdate() override;

 private:
  int32_t mostrado_ = -1;
};
