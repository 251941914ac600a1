// SpriteRenderer: draws a sprite at its transform (position, z rotation, lossy scale), pivot
// on the transform's position.
#pragma once

#include "platform/core/math.h"
#include "platform/render/renderer.h"

struct Sprite;

class SpriteRenderer : public Renderer {
 public:
  // Picture to draw; nothing is drawn while null.
  const Sprite* sprite = nullptr;
  // Tint multiplied with the picture (alpha included).
  Color color = Color::white();
  // Mirror the picture horizontally / vertically about the pivot.
  bool flipX = false;
  bool flipY = false;

  void Draw(RenderContext& context) override;
  // The opaque rows of the picture, drawn unturned with an opaque tint.
  bool OpaqueCover(RenderContext& context, SDL_Rect& cover) override;

 private:
  // Where the picture lands this frame: its size in pixels and its mirroring.
  struct Placement {
    float w = 0, h = 0;
    bool flipX = false, flipY = false;
  };
  Placement Place(const RenderContext& context) const;
};
