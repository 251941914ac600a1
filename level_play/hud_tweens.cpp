// Anchored-position tweens over the engine's generic value tweens.
#include "level_play/hud_tweens.h"

#include "platform/rect_transform.h"

namespace hud {
// Slides a widget's anchored position by handing the engine a getter and a setter that hold a
// pointer to the rectangle, which must therefore outlive the tween. The one-axis forms write only
// their own coordinate, so x and y can move independently.
TweenHandle AnchorTo(RectTransform& rect, Vector2 to, float seconds) {
  RectTransform* r = &rect;
  return Tweens::Vector2To(
      rect, [r] { return r->anchoredPosition; }, [r](Vector2 v) { r->anchoredPosition = v; }, to,
      seconds);
}

TweenHandle AnchorXTo(RectTransform& rect, float x, float seconds) {
  RectTransform* r = &rect;
  return Tweens::Float(
      rect, [r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, x,
      seconds);
}

TweenHandle AnchorYTo(RectTransform& rect, float y, float seconds) {
  RectTransform* r = &rect;
  return Tweens::Float(
      rect, [r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; }, y,
      seconds);
}
}  // namespace hud
