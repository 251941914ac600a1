// RelacionAspecto: picks, when it starts, how the widget canvas on its object scales (by the
// screen's width, its height or a blend) from the main camera's aspect ratio and a short list
// of known ratios. A later change of the screen's shape is not followed.
#pragma once

#include "platform/scene/component.h"

class RelacionAspecto : public Component {
 public:
  // True on the menu scene's canvas, false on the gameplay scene's canvas.
  bool activarMenu = false;

  void Start() override;
  void DescribeFields(FieldWriter& w) const override;

 private:
  void ActualizarResolucionMenu();
  void ActualizarResolucionGame();
  // Sets the match weight (0 width .. 1 height) of the canvas scaler on this object, if any.
  void AddRatios(float m);
};
