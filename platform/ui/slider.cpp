/*
 * Turns a set value or a pointer position into a clamped value, and that into fill and handle
 * anchors. Dragging goes through SetValue, so it follows the same clamping and change check, and
 * the anchors are already updated when the change actions run.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

float Slider::Clamp(float v) const {
  // Limits may be reversed: 10 and 0 still clamp to 0..10.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero, so they read as 0.
  return maxValue == minValue ? 0.0f : Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::DragTo(float screenX) {
  // The handle slides within its parent; without a handle the slider's own rectangle counts.
  const RectTransform* area = nullptr;
  if (handleRect != nullptr && handleRect->transform().parent() != nullptr)
    area = handleRect->transform().parent()->gameObject().GetComponent<RectTransform>();
  if (area == nullptr) area = gameObject().GetComponent<RectTransform>();
  if (area == nullptr) return;
  const Rect& r = area->screenRect();
  if (r.width <= 0) return;
  const float t = Mathf::Clamp01((screenX - r.x) / r.width);
  // With limits 0 and 10, a pointer a quarter along gives 2.5, which wholeNumbers rounds to 3.
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (fillRect != nullptr) {
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = t;
  }
  if (handleRect != nullptr) {
    handleRect->anchorMin.x = t;
    handleRect->anchorMax.x = t;
  }
}
