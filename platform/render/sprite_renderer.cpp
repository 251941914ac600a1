#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

#include <cmath>

#include "platform/render/opaque_cover.h"
#include "platform/render/render_context.h"
#include "platform/render/sprite.h"
#include "platform/render/sprites.h"
#include "platform/scene/transform.h"

SpriteRenderer::Placement SpriteRenderer::Place(const RenderContext& rc) const {
  const Vector3 s = transform().lossyScale();
  // A negative scale mirrors like a flip; both together cancel.
  return {static_cast<float>(sprite->width) / sprite->pixelsPerUnit * std::abs(s.x) * rc.ppu,
          static_cast<float>(sprite->height) / sprite->pixelsPerUnit * std::abs(s.y) * rc.ppu,
          flipX != (s.x < 0), flipY != (s.y < 0)};
}

void SpriteRenderer::Draw(RenderContext& rc) {
  if (sprite == nullptr || color.a <= 0) return;
  const PictureSource picture = rc.Source(sprite);
  if (picture.texture == nullptr) return;
  const Transform& t = transform();
  const Placement at = Place(rc);
  rc.Picture(picture, t.position().xy(), t.rotation(), at.w, at.h, sprite->pivot, at.flipX,
             at.flipY, color);
}

bool SpriteRenderer::OpaqueCover(RenderContext& rc, SDL_Rect& cover) {
  if (sprite == nullptr || DrawContext::ToSdl(color).a != 255) return false;
  const Transform& t = transform();
  // Mirrored pictures are turned copies, which land on the same pixels as plain ones.
  if (!RenderContext::IsUnturned(t.rotation(), false, false)) return false;
  const PictureSource picture = rc.Source(sprite);
  if (picture.texture == nullptr || !picture.opacity.HasOpaqueRows()) return false;
  const Placement at = Place(rc);
  const SDL_FRect dst =
      rc.PictureRect(t.position().xy(), at.w, at.h, sprite->pivot, at.flipX, at.flipY);
  return OpaqueRowsCover(dst, sprite->height, picture.opacity, at.flipY, cover);
}
