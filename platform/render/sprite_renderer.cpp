#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

#include <cmath>

#include "platform/render/render_context.h"
#include "platform/render/sprite.h"
#include "platform/render/sprites.h"
#include "platform/scene/transform.h"

void SpriteRenderer::Draw(RenderContext& rc) {
  if (sprite == nullptr || color.a <= 0) return;
  SDL_Texture* texture = rc.Texture(sprite);
  if (texture == nullptr) return;
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  // A negative scale mirrors like a flip; both together cancel.
  const bool fx = flipX != (s.x < 0), fy = flipY != (s.y < 0);
  const float w =
      static_cast<float>(sprite->width) / sprite->pixelsPerUnit * std::abs(s.x) * rc.ppu;
  const float h =
      static_cast<float>(sprite->height) / sprite->pixelsPerUnit * std::abs(s.y) * rc.ppu;
  rc.Picture(texture, Sprites::Pixels(*sprite), t.position().xy(), t.rotation(), w, h,
             sprite->pivot, fx, fy, color);
}
