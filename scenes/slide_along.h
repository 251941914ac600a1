// SlideAlong: carries a widget along with one the game slides (the HUD strip), for a part of it
// that the upright arrangement stands apart (the power-up row under the top row). The carried
// widget stands at the same point of its own way from hidden to shown as the leader is of its
// way, and is shown only upright and only while the leader is. It sits on the canvas, so that
// it goes on working while both are switched off.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"

class RectTransform;

class SlideAlong : public Component {
 public:
  RectTransform* leader = nullptr;
  float leaderShownY = 0, leaderHiddenY = 0;  // the leader's anchored y at either end
  ObjectHandle carried;                       // a widget under the same canvas
  float shownY = 0, hiddenY = 0;              // its anchored y at either end

  void LateUpdate() override;
};
