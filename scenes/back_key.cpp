#include "scenes/back_key.h"

#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

bool BackKey::TakesAClick(const Button& button) {
  if (!button.isActiveAndEnabled() || !button.interactable()) return false;
  const RectTransform* rt = button.gameObject().GetComponent<RectTransform>();
  if (rt == nullptr) return false;
  UI::Layout();  // a screen shown this frame has no layout yet
  const Vector2 c = rt->screenRect().center();
  // A button parked off screen cannot be clicked.
  if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width) ||
      c.y > static_cast<float>(Screen::height))
    return false;
  return UI::ButtonAt(c) == &button;
}

void BackKey::Update() {
  if (!Input::GetKeyDown(Key::kEscape) && !Input::GetKeyDown(Key::kBack)) return;
  for (Button* button : buttons) {
    if (button && TakesAClick(*button)) {
      button->Click();
      return;
    }
  }
}
