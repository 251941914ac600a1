// EtiquetaNivel: the small HUD label that says which level is played, "Nivel 2-5" for the
// fifth level of world 2. It follows LevelManager::nivel, so the next level relabels it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/component.h"

class Text;
class LocalizedLabel;

class EtiquetaNivel : public Component {
 public:
  Text* texto = nullptr;

  // Shows level `nivel` (global, 1-based) on the label: its world and its place in the world.
  static void Mostrar(LocalizedLabel& label, int32_t nivel);
  // "2-5" for level `nivel` 89: its world and its place in the world.
  static std::string WorldAndPlace(int32_t nivel);

  // Rewrites the label when the level number has changed (no allocation otherwise).
  void LateUpdate() override;

 private:
  int32_t mostrado_ = -1;
};
