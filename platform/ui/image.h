// Image: a sprite (or a plain colour rectangle without one) stretched over its RectTransform,
// optionally filled only partly (progress bars, radial timers).
#pragma once

#include "platform/ui/graphic.h"

struct Sprite;

class Image : public Graphic {
 public:
  enum class Type { kSimple, kFilled };
  enum class FillMethod { kHorizontal, kRadial360 };

  const Sprite* sprite = nullptr;
  Type type = Type::kSimple;
  FillMethod fillMethod = FillMethod::kHorizontal;
  // Horizontal: 0 left, 1 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  // Radial360: sweep clockwise.
  bool fillClockwise = true;
  // Visible fraction 0..1 (clamped when drawn) when type is kFilled.
  float fillAmount = 1;

  void Draw(UiContext& context) override;
};
