/*
 * Keeps the image's tint in step with the interactable flag, reapplying it on awake, on enable and
 * whenever the flag is set.
 */
#include "platform/button.h"

#include "platform/game_object.h"
#include "platform/image.h"

void Button::Awake() {
  if (image == nullptr) image = gameObject().GetComponent<Image>();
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
  if (image != nullptr) image->SetStateTint(interactable_ ? Color::white() : disabledColor);
}
