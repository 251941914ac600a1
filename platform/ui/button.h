// Button: runs its click actions, in order, when the pointer is pressed and released over it
// while it is interactable and the topmost widget there. A non-interactable button is drawn
// dimmed and lets clicks through to what lies below it.
#pragma once

#include "platform/core/event_list.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

class Image;

class Button : public Component {
 public:
  // The graphic that shows the state; defaults to the Image on the same object.
  Image* image = nullptr;
  // Tint of the target image when not interactable.
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  EventList<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);

  void Awake() override;
  void OnEnable() override;
  // Runs the click actions now (the widget system calls it on a click).
  void Click();

 private:
  void ApplyTint();
  bool interactable_ = true;
};
