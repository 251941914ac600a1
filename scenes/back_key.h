// BackKey: the back keys (Esc on a desktop, a phone's back key) press the first of its
// buttons that a click would reach now, through that button's own click actions. A button
// takes a click when it is active, interactable, on screen and the topmost widget at its
// centre, so the keys never do what the screen does not offer.
#pragma once

#include <vector>

#include "platform/scene/component.h"

class Button;

class BackKey : public Component {
 public:
  // Candidates, most specific first (a dialog's close before the page's back button).
  std::vector<Button*> buttons;

  // True when a click at the button's centre would reach it now.
  static bool TakesAClick(const Button& button);

  void Update() override;
};
