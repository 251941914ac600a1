#include "platform/sprite_renderer.h"
#include "platform/game_object.h"

#include <cmath>

#include "platform/render_context.h"
#include "platform/sprite.h"
#include "platform/transform.h"

void SpriteRenderer::Draw(RenderContext& rc) {
  if (sprite == nullptr || color.a <= 0) return;
  SDL_Texture* texture = rc.Texture(sprite);
  if (texture == nullptr) return;
  const Transform& t = transform();
  const Vector3 p = t.position();
  const Vector3 s = t.lossyScale();
  // A negative scale mirrors like a flip; both together cancel.
  const bool fx = flipX != (s.x < 0), fy = flipY != (s.y < 0);
  const float w = sprite->width / sprite->pixelsPerUnit * std::abs(s.x) * rc.ppu;
  const float h = sprite->height / sprite->pixelsPerUnit * std::abs(s.y) * rc.ppu;
  if (w < 0.01f || h < 0.01f) return;
  // Mirroring happens about the pivot, so the pivot moves to the mirrored side of the picture.
  const float pivotX = fx ? 1 - sprite->pivot.x : sprite->pivot.x;
  const float pivotYDown = fy ? sprite->pivot.y : 1 - sprite->pivot.y;
  const float px = rc.PixelX(p.x), py = rc.PixelY(p.y);
  const float reach = w + h;  // bounds the rotated picture around its pivot
  if (px + reach < 0 || px - reach > rc.screenW || py + reach < 0 || py - reach > rc.screenH)
    return;
  const SDL_FRect dst{px - w * pivotX, py - h * pivotYDown, w, h};
  const SDL_FPoint centre{w * pivotX, h * pivotYDown};
  const SDL_Color c = DrawContext::ToSdl(color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  // World rotation is counter-clockwise with y up; SDL turns clockwise with y down.
  SDL_RenderCopyExF(rc.sdl, texture, nullptr, &dst, -t.rotation(), &centre,
                    static_cast<SDL_RendererFlip>(flip));
}
