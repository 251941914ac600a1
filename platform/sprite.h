// Sprite: a picture loaded once from a PNG, with its size in world units. Content refers to
// sprites by name (their path under assets/sprites without ".png").
#pragma once

#include <string>

#include "platform/math.h"

struct Sprite {
  std::string name;
  int width = 0, height = 0;  // pixels
  float pixelsPerUnit = 100;  // world size = pixels / pixelsPerUnit
  Vector2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner
  int texture = -1;           // renderer texture slot; -1 until the renderer uploads it
  // Size in world units.
  Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};
