#include "platform/ui/rect_transform.h"
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/transform.h"

void RectTransform::Place(const Rect& parent, Vector2 parentScreenPivot, Vector2 parentPixelScale) {
  const Vector2 span{parent.width * (anchorMax.x - anchorMin.x),
                     parent.height * (anchorMax.y - anchorMin.y)};
  const Vector2 size = span + sizeDelta;
  // The anchor point the pivot hangs from: the anchor box interpolated by the pivot.
  const Vector2 anchorPoint{
      parent.x + parent.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
      parent.y + parent.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  const Vector2 pivotInParent = anchorPoint + anchoredPosition;
  const Vector3& s = transform().localScale();
  const Vector2 pixelScale{parentPixelScale.x * s.x, parentPixelScale.y * s.y};
  const Vector2 screenPivot{parentScreenPivot.x + pivotInParent.x * parentPixelScale.x,
                            parentScreenPivot.y + pivotInParent.y * parentPixelScale.y};
  SetLayout({-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}, screenPivot, pixelScale);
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
