// HintToast: a short line on a dark plate that says why a control did nothing ("First pick a
// character below"), shown for kSeconds of unscaled time, then hidden. A new hint replaces the
// one shown. It catches no pointer.
#pragma once

#include <string>

#include "content/text_table.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

class Text;
class Transform;

class HintToast : public Component {
 public:
  static constexpr float kSeconds = 2.5f;

  GameObject* plate = nullptr;  // shown while the hint is up; holds the label
  Text* label = nullptr;

  // Shows text `id` (with `place` in its {0}) from now for kSeconds.
  void Show(TextId id, std::string place = {});
  // The text shown, or nothing (tests).
  bool showing() const;
  void Hide();

  void Update() override;

 private:
  float left_ = 0;
};

// A toast on `canvas`: a dark plate of one line, its centre `above` canvas units over the
// canvas's bottom edge (`aboveUpright` on an upright screen, where the plate is narrower),
// hidden until a hint is shown. The canvas scales upright (ScaleUpright).
HintToast& BuildHintToast(Transform& canvas, float above, float aboveUpright);
