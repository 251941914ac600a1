// RewardOverlay: the on-screen face of the local rewarded video. While the local advertising
// service shows a video, its panel covers the screen (taking every click) with the seconds
// left and a close control that ends the video early, without reward.
#pragma once

#include "platform/scene/component.h"

class GameObject;
class LocalAdService;
class Text;

class RewardOverlay : public Component {
 public:
  // The covering panel (inactive while no video shows) and its countdown label.
  GameObject* panel = nullptr;
  Text* cuentaAtras = nullptr;

  // The local service when it is the one in use, else nullptr (another service draws itself).
  static LocalAdService* Service();
  // The close control.
  void Cerrar();

  void Update() override;

 private:
  int shownSeconds_ = -1;
};
