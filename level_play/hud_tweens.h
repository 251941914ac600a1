// Tweens of a widget's anchored position (both axes or one) and of a widget's scale, owned by
// the widget's object so they die with it. Default easing of the engine's tweens applies.
#pragma once

#include "platform/math.h"
#include "platform/tween.h"

class RectTransform;

namespace hud {
// Anchored position to `to` over `seconds`.
TweenHandle AnchorTo(RectTransform& rect, Vector2 to, float seconds);
// Anchored x (y) only; the other axis stays free.
TweenHandle AnchorXTo(RectTransform& rect, float x, float seconds);
TweenHandle AnchorYTo(RectTransform& rect, float y, float seconds);
}  // namespace hud
