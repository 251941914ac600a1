// The HUD's names for the anchored-position tweens of platform/ui/ui_tweens.h, kept for the callers
// that still use them; new code calls the ui_tweens forms directly.
#pragma once

#include "platform/ui/ui_tweens.h"

namespace hud {
// Anchored position to `to` (canvas units) over `seconds`.
inline TweenHandle AnchorTo(RectTransform& rect, Vector2 to, float seconds) {
  return TweenAnchorPos(rect, to, seconds);
}
// Anchored x (y) only; the other axis stays free.
inline TweenHandle AnchorXTo(RectTransform& rect, float x, float seconds) {
  return TweenAnchorPosX(rect, x, seconds);
}
inline TweenHandle AnchorYTo(RectTransform& rect, float y, float seconds) {
  return TweenAnchorPosY(rect, y, seconds);
}
}  // namespace hud
