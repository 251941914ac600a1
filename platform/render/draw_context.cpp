// DrawContext's clip, its tinted copies of pictures, and the count of what each draw fills.
#include <SDL.h>

#include "platform/render/render_context.h"

void DrawContext::SetClip(const SDL_Rect* clip) {
  clipped_ = clip != nullptr;
  if (clipped_) clip_ = *clip;
  if (sdl != nullptr) SDL_RenderSetClipRect(sdl, clip);
}

void DrawContext::Copy(const PictureSource& picture, SDL_Color tint, const SDL_FRect& dst) {
  if (picture.texture == nullptr) return;
  SDL_SetTextureColorMod(picture.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(picture.texture, tint.a);
  // Over an opaque texel blending gives the texel itself, in every renderer.
  const bool opaque = picture.opacity.whole && tint.a == 255;
  SDL_SetTextureBlendMode(picture.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  Copy(picture.texture, picture.pixels, dst);
}

void DrawContext::CountFill(const SDL_FPoint* points, int n, SDL_Texture* texture, bool unclipped) {
  if (fill == nullptr) return;
  SDL_FRect area{0, 0, static_cast<float>(screenW), static_cast<float>(screenH)};
  if (clipped_ && !unclipped) {
    const SDL_FRect clip{static_cast<float>(clip_.x), static_cast<float>(clip_.y),
                         static_cast<float>(clip_.w), static_cast<float>(clip_.h)};
    if (!SDL_IntersectFRect(&area, &clip, &area)) area = {};
  }
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  if (texture != nullptr) SDL_GetTextureBlendMode(texture, &blend);
  fill->Cover(points, n, area, blend != SDL_BLENDMODE_NONE);
}
