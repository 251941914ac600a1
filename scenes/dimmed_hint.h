// DimmedHint: says why a dimmed control does nothing. It sits on a catcher widget laid over
// the control (as its child, so it lies on top): while the control is interactable the catcher
// is dimmed too and lets every tap through to it; while the control is dimmed the catcher takes
// the tap and shows the reason on the hint toast (a tap it takes just as the control wakes, in
// the same frame, is the control's). The catcher draws nothing.
#pragma once

#include <functional>
#include <string>

#include "content/text_table.h"
#include "platform/scene/component.h"

class Button;
class HintToast;

struct Hint {
  TextId id = TextId::kCount;  // kCount: nothing to say
  std::string place;           // fills the text's {0}
};

class DimmedHint : public Component {
 public:
  Button* control = nullptr;  // the control whose dimming is explained
  Button* catcher = nullptr;  // this object's button
  HintToast* toast = nullptr;
  std::function<Hint()> reason;  // why the control is dimmed now

  void LateUpdate() override;
};

// Lays a catcher over `control` that explains its dimming with `reason` on `toast`.
DimmedHint* AddDimmedHint(Button& control, HintToast& toast, std::function<Hint()> reason);
