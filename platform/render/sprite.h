// Sprite: a picture loaded once from a PNG, with its size in world units. Content refers to
// sprites by name (their path under assets/sprites without ".png").
#pragma once

#include <string>

#include "platform/core/math.h"

struct Sprite {
  std::string name;
  int width = 0, height = 0;  // pixels
  float pixelsPerUnit = 100;  // world size = pixels / pixelsPerUnit
  Vector2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner
  // Library slot, set when the sprite is loaded; the renderer keeps the sprite's texture at the
  // same slot and uploads it on first draw. -1 for a sprite made outside the library.
  int texture = -1;
  // Size in world units.
  Vector2 worldSize() const {
    return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
  }
};
