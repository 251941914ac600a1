// UprightLayout: a second arrangement for an upright screen (taller than wide), switched to and
// from as the screen turns. On a canvas it swaps the scaler's reference resolution, so an
// upright screen lays the canvas out 1080 wide instead of shrinking a 1920-wide layout to its
// width; on a widget it moves and resizes the widget to its upright place. Following the
// screen costs one comparison a frame.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

class CanvasScaler;
class RectTransform;

class UprightLayout : public Component {
 public:
  // A widget's place in each arrangement.
  struct Place {
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
  };
  RectTransform* widget = nullptr;
  Place wide, upright;
  // A canvas's reference resolution in each arrangement.
  CanvasScaler* scaler = nullptr;
  Vector2 wideReference{1920, 1080}, uprightReference{1080, 1920};

  // True for an upright screen.
  static bool Upright();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Apply();
  int shown_ = -1;  // 0 wide, 1 upright, -1 not applied yet
};

// Gives the widget, as built (its wide place), an upright place too.
void PlaceUpright(RectTransform& widget, Vector2 anchoredPosition, Vector2 sizeDelta);
// Gives the canvas scaler its upright reference resolution (1080 x 1920).
void ScaleUpright(CanvasScaler& scaler);
