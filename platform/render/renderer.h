// Renderer: base of everything drawn in the world (sprites, polygons, lines, trails,
// particles). Enabled renderers on active objects are drawn by sortingOrder, then in
// creation order.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"

class RenderContext;
struct SDL_Rect;

class Renderer : public Component {
 public:
  // Lower orders are drawn first (further back).
  int sortingOrder = 0;

  Renderer();
  ~Renderer() override;
  // Creation order among all renderers; breaks sortingOrder ties.
  uint64_t serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

  // Draws into the context (called only when a screen exists).
  virtual void Draw(RenderContext& context) = 0;
  // The pixels of the view (y down) this renderer is sure to paint over with opaque texels
  // when it is drawn this frame; false when it is sure of none (the default). What is drawn
  // before it there is not seen, so the world pass need not draw it.
  virtual bool OpaqueCover(RenderContext& context, SDL_Rect& cover);

 private:
  uint64_t serial_;
};
