// CornerKeptFree: on a screen whose layout puts no control in the bottom-right corner (the
// title page), tells the page around a browser build that the corner is free while the screen
// is up, so the page's own control there covers none of the game's.
#pragma once

#include "platform/scene/component.h"

class CornerKeptFree : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
