#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/scene/game_object.h"

#include "platform/scene/transform.h"

LayoutAxis& LayoutAxis::operator=(float value) {
  // Bit-for-bit, so that a sign change of a zero counts too.
  if (std::bit_cast<uint32_t>(value) == std::bit_cast<uint32_t>(value_)) return *this;
  value_ = value;
  owner_->PlacementChanged();
  return *this;
}

void RectTransform::PlacementChanged() const {
  // Not attached yet: the attach itself reports the new widget.
  if (isAttached()) transform().NotifyPlacementChanged();
}

void RectTransform::Place(const Rect& parent, Vector2 parentScreenPivot, Vector2 parentPixelScale) {
  // Read once: each field is a layout input, not a plain vector.
  const Vector2 lo = anchorMin, hi = anchorMax, pv = pivot;
  const Vector2 span{parent.width * (hi.x - lo.x), parent.height * (hi.y - lo.y)};
  const Vector2 size = span + Vector2(sizeDelta);
  // The anchor point the pivot hangs from: the anchor box interpolated by the pivot.
  const Vector2 anchorPoint{parent.x + parent.width * (lo.x + (hi.x - lo.x) * pv.x),
                            parent.y + parent.height * (lo.y + (hi.y - lo.y) * pv.y)};
  const Vector2 pivotInParent = anchorPoint + Vector2(anchoredPosition);
  const Vector3& s = transform().localScale();
  const Vector2 pixelScale{parentPixelScale.x * s.x, parentPixelScale.y * s.y};
  const Vector2 screenPivot{parentScreenPivot.x + pivotInParent.x * parentPixelScale.x,
                            parentScreenPivot.y + pivotInParent.y * parentPixelScale.y};
  SetLayout({-size.x * pv.x, -size.y * pv.y, size.x, size.y}, screenPivot, pixelScale);
}

void RectTransform::SetLayout(const Rect& rect, Vector2 screenPivot, Vector2 pixelScale) {
  rect_ = rect;
  screenPivot_ = screenPivot;
  pixelScale_ = pixelScale;
  // A negative scale mirrors the rectangle; keep the screen rectangle's size positive.
  const float x0 = screenPivot.x + rect.x * pixelScale.x;
  const float x1 = screenPivot.x + (rect.x + rect.width) * pixelScale.x;
  const float y0 = screenPivot.y + rect.y * pixelScale.y;
  const float y1 = screenPivot.y + (rect.y + rect.height) * pixelScale.y;
  screenRect_ = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}
