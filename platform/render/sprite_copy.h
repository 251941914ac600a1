// SpriteCopy: keeps the SpriteRenderer on its object showing whatever sprite a source renderer
// shows, so a tile laid beside a picture follows it when the picture is swapped.
#pragma once

#include "platform/scene/component.h"

class SpriteRenderer;

class SpriteCopy : public Component {
 public:
  // The renderer to follow; nothing changes while it is null.
  const SpriteRenderer* source = nullptr;

  // Takes the source's sprite after every frame's update.
  void LateUpdate() override;
};
