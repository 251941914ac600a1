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

 private:
  // The object's first SpriteRenderer once found. Components leave an object only with it,
  // and later ones are added behind, so the first one found stays the first.
  SpriteRenderer* own_ = nullptr;
};
