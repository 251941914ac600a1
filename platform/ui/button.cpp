#include "platform/ui/button.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

void Button::Awake() {
  ApplyTint();
}

void Button::OnEnable() {
  ApplyTint();
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  ApplyTint();
}

void Button::Click() {
  onClick.Invoke();
}

void Button::ApplyTint() {
  // Looked up late: outside a build the Image may be added after the Button.
  if (image == nullptr) image = gameObject().GetComponent<Image>();
  if (image != nullptr) image->SetStateTint(interactable_ ? Color::white() : disabledColor);
}
