// Slider: a value in [minValue, maxValue] set by dragging along the slider's rectangle (or the
// handle's parent rectangle). The fill rectangle's right anchor and the handle's anchors follow
// the value.
#pragma once

#include "platform/core/event_list.h"
#include "platform/scene/component.h"

class RectTransform;

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  // Optional parts: their anchors are rewritten from the value every frame.
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  // Run with the new value whenever it changes (by drag or SetValue).
  EventList<float> onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds with wholeNumbers); runs the change actions if the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction of the range.
  float normalizedValue() const;

  // Sets the value from a pointer at screen x (pixels) over the drag area.
  void DragTo(float screenX);
  // Updates the fill and handle anchors.
  void UpdateVisuals();
  void LateUpdate() override { UpdateVisuals(); }

 private:
  float Clamp(float v) const;
  float value_ = 0;
};
