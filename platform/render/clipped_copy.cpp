// DrawContext::Copy: an unturned picture, with SDL's software renderer cut down to its visible
// pixels when it is scaled and crosses the edge of the target.
//
// NOTE: SDL's software renderer stretches such a picture whole into a scratch surface it makes
// for the call (an allocation the size of the stretched picture, every frame), then blits that
// surface unscaled, cut by the clip rectangle. Here the same texels are picked for the visible
// pixels alone, with SDL's own nearest-neighbour stepping (16.16 fixed point, half a step in),
// into a streaming texture made once; that texture is then drawn unscaled with the picture's
// colour, alpha and blend mode, so the unscaled blit SDL would have made writes the same pixels.
// Anything else (another renderer, a render target, a logical size, linear scaling, a picture of
// another format) is left to SDL.
#include <SDL.h>

#include <cstring>

#include "platform/render/render_context.h"
#include "platform/render/render_registry.h"

namespace {
struct Scratch {
  SDL_Texture* texture = nullptr;
  Uint32 format = 0;
  int w = 0, h = 0;
  unsigned generation = 0;  // of the target it belongs to
  bool software = false;    // that target is SDL's software renderer
};
Scratch g_scratch;
int g_cutCount = 0;

// Settles what is known of the current target; false when it is not the software renderer.
bool SoftwareTarget(SDL_Renderer* sdl) {
  if (g_scratch.generation != render_registry::TargetGeneration()) {
    g_scratch = {};
    g_scratch.generation = render_registry::TargetGeneration();
    SDL_RendererInfo info;
    g_scratch.software =
        SDL_GetRendererInfo(sdl, &info) == 0 && std::strcmp(info.name, "software") == 0;
  }
  return g_scratch.software;
}

// The streaming texture to cut into, at least w x h texels of the format; nullptr if none can
// be had. Made again only when the target grows.
SDL_Texture* ScratchFor(SDL_Renderer* sdl, Uint32 format, int w, int h) {
  if (g_scratch.texture != nullptr && g_scratch.format == format && g_scratch.w >= w &&
      g_scratch.h >= h)
    return g_scratch.texture;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(sdl, &outW, &outH) != 0) return nullptr;
  if (g_scratch.texture != nullptr) SDL_DestroyTexture(g_scratch.texture);
  g_scratch.texture = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_STREAMING,
                                        outW > w ? outW : w, outH > h ? outH : h);
  g_scratch.format = format;
  g_scratch.w = g_scratch.texture ? (outW > w ? outW : w) : 0;
  g_scratch.h = g_scratch.texture ? (outH > h ? outH : h) : 0;
  return g_scratch.texture;
}

// Draws the picture as SDL's software renderer would for a scaled copy crossing the target's
// edge; false when the call is one SDL makes without a scratch surface (or one not handled
// here), to be passed on.
bool CutToView(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Surface& pixels,
               const SDL_FRect& dst) {
  if (!SoftwareTarget(sdl) || SDL_GetRenderTarget(sdl) != nullptr) return false;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(sdl, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return false;
  Uint32 format = 0;
  int texW = 0, texH = 0;
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (SDL_QueryTexture(texture, &format, nullptr, &texW, &texH) != 0 ||
      SDL_GetTextureScaleMode(texture, &mode) != 0 || mode != SDL_ScaleModeNearest)
    return false;
  if (pixels.format->format != format || pixels.format->BytesPerPixel != 4 || pixels.w != texW ||
      pixels.h != texH)
    return false;
  SDL_Rect viewport;
  SDL_RenderGetViewport(sdl, &viewport);
  // What SDL_RenderCopyF and the software renderer do with the rectangle: nothing when it
  // misses the viewport, else its corner and size cut to integers, moved by the viewport.
  const SDL_FRect view{0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
  if (!SDL_HasIntersectionF(&dst, &view)) return true;
  SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
             static_cast<int>(dst.h)};
  if (d.w == texW && d.h == texH) return false;  // unscaled: a plain blit
  if (d.w <= 0 || d.h <= 0 || d.w > 0xFFFF || d.h > 0xFFFF) return false;
  d.x += viewport.x;
  d.y += viewport.y;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(sdl, &outW, &outH) != 0) return false;
  if (d.x >= 0 && d.y >= 0 && d.x + d.w <= outW && d.y + d.h <= outH) return false;
  // The blit of the stretched picture is cut by the clip rectangle: the viewport.
  const SDL_Rect target{0, 0, outW, outH};
  SDL_Rect clip, visible;
  if (!SDL_IntersectRect(&viewport, &target, &clip) || !SDL_IntersectRect(&d, &clip, &visible))
    return true;
  SDL_Texture* scratch = ScratchFor(sdl, format, visible.w, visible.h);
  if (scratch == nullptr) return false;
  void* out = nullptr;
  int outPitch = 0;
  const SDL_Rect region{0, 0, visible.w, visible.h};
  if (SDL_LockTexture(scratch, &region, &out, &outPitch) != 0) return false;
  // SDL's stepping: texel (pos >> 16) for pixel i of the stretched picture, pos starting half a
  // step in, in unsigned 32-bit arithmetic.
  const Uint32 incX = static_cast<Uint32>((texW << 16) / d.w);
  const Uint32 incY = static_cast<Uint32>((texH << 16) / d.h);
  const Uint32 firstX = incX / 2 + static_cast<Uint32>(visible.x - d.x) * incX;
  Uint32 posY = incY / 2 + static_cast<Uint32>(visible.y - d.y) * incY;
  const auto* src = static_cast<const Uint8*>(pixels.pixels);
  auto* row = static_cast<Uint8*>(out);
  for (int y = 0; y < visible.h; ++y, posY += incY, row += outPitch) {
    const auto* texels = reinterpret_cast<const Uint32*>(src + (posY >> 16) * pixels.pitch);
    auto* line = reinterpret_cast<Uint32*>(row);
    Uint32 posX = firstX;
    for (int x = 0; x < visible.w; ++x, posX += incX) line[x] = texels[posX >> 16];
  }
  SDL_UnlockTexture(scratch);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetTextureColorMod(scratch, r, g, b);
  SDL_SetTextureAlphaMod(scratch, a);
  SDL_SetTextureBlendMode(scratch, blend);
  const SDL_Rect at{visible.x - viewport.x, visible.y - viewport.y, visible.w, visible.h};
  SDL_RenderCopy(sdl, scratch, &region, &at);
  ++g_cutCount;
  return true;
}
}  // namespace

void DrawContext::Copy(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_FRect& dst) {
  if (pixels == nullptr || !CutToView(sdl, texture, *pixels, dst))
    SDL_RenderCopyF(sdl, texture, nullptr, &dst);
}

void DrawContext::ForgetScratch(bool destroy) {
  if (destroy && g_scratch.texture != nullptr) SDL_DestroyTexture(g_scratch.texture);
  g_scratch = {};
}

int DrawContext::CutCount() {
  return g_cutCount;
}
