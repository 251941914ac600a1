// PanelVeil: a full-screen veil that dims the scene behind a panel while the panel is open,
// fading in and out in unscaled time (the pause stops scaled time). It catches the pointer
// while shown, so nothing behind the panel can be pressed. Following the panels costs a few
// comparisons a frame.
#pragma once

#include <vector>

#include "platform/scene/component.h"

class GameObject;
class Image;

class PanelVeil : public Component {
 public:
  // Alpha of the veil when fully shown: at least half, so what it covers reads as covered.
  static constexpr float kAlpha = 0.55f;
  // Seconds of a fade in or out.
  static constexpr float kFadeSeconds = 0.2f;

  Image* image = nullptr;           // the veil, stretched over the canvas
  std::vector<GameObject*> panels;  // shown while any of these is active in the hierarchy

  void LateUpdate() override;

 private:
  float alpha_ = 0;
};
