// LevelChangeCurtain: covers the level while the next one is brought in. The moment the next
// level is chosen the curtain is drawn at once over everything, with the new level's name on
// it, so nothing of the old level (its pieces on their way to the new places, the sinking
// terrain) shows under the new label; once the new level is live the curtain fades away.
#pragma once

#include "platform/scene/component.h"

class Image;
class Text;

class LevelChangeCurtain : public Component {
 public:
  static constexpr float kFadeSeconds = 0.35f;  // unscaled

  Image* image = nullptr;  // full-screen cover
  Text* label = nullptr;   // the new level's name on it

  // True while the curtain hides the whole level (tests).
  bool covering() const { return alpha_ >= 1; }

  void LateUpdate() override;

 private:
  void Apply();

  float alpha_ = 0;
  bool changing_ = false;
};
