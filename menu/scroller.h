// Scroller: slides the menu background sideways for ever, starting over every tile length,
// and keeps the second tile showing the first tile's sprite (the level select swaps it).
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

class SpriteRenderer;

class Scroller : public Component {
 public:
  // Sliding speed, world units per scaled second (positive slides to the right).
  float scrollSpeed = 1.0f;
  // Length of one tile, world units (> 0): the distance after which the motion starts over.
  float tileSize = 10.0f;
  // The second tile, expected one tile away from the first and moving with it.
  SpriteRenderer* fondo2 = nullptr;

  void Start() override;
  // Places the object at the phase the game's running time gives (not the scene's), so a
  // reloaded menu continues where the loop stands.
  void Update() override;
  void DescribeFields(FieldWriter& w) const override;

 private:
  Vector2 startPosition;
  SpriteRenderer* fondo1 = nullptr;
};
