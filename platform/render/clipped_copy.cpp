// DrawContext::Copy and CopyTurned: pictures drawn with SDL's software renderer without the
// scratch surfaces it would make for them, pixel for pixel as SDL draws them.
//
// NOTE: SDL's software renderer stretches a scaled picture that crosses the target's edge whole
// into a scratch surface made for the call, and a turned or mirrored picture into two (the
// stretch, then the turn), every frame: allocations the size of the stretched picture. Both end
// in an unscaled blit of the scratch picture, cut by the clip rectangle. Here the texels of the
// visible pixels alone are picked with SDL's own arithmetic (the 16.16 nearest-neighbour
// stretch, half a step in; the fixed-point turn, or the exact quarter turns, with the mirroring)
// into a streaming texture made once, and that texture is drawn unscaled with the picture's
// colour, alpha and blend mode, so the unscaled blit SDL would have made writes the same pixels.
// Anything else (another renderer, a render target, a logical size, linear scaling, a picture of
// another format, another blend mode for turns) is left to SDL.
//
// A clip in force (DrawContext::SetClip) must not change a pixel it lets through. SDL's
// software renderer works a scaled copy cut by the clip out again from the cut rectangles,
// which can move its texels by one: so a scaled copy crossing the clip is cut here from the
// whole picture's stretch, and one this cannot stand in for is drawn by SDL without the clip.
#include <SDL.h>

#include <cmath>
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
  const int sw = outW > w ? outW : w, sh = outH > h ? outH : h;
  g_scratch.texture = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_STREAMING, sw, sh);
  g_scratch.format = format;
  g_scratch.w = g_scratch.texture ? sw : 0;
  g_scratch.h = g_scratch.texture ? sh : 0;
  return g_scratch.texture;
}

// What the target and the picture must be for the cut to stand in for SDL: the software renderer
// drawing straight into its surface at scale 1, a nearest-scaled texture made from `pixels`.
struct Setting {
  Uint32 format = 0;
  int texW = 0, texH = 0;
  SDL_Rect viewport{};
  int outW = 0, outH = 0;
  SDL_Rect clip{};  // what a blit may write, in target pixels: viewport, target and clip
  bool clipped = false;
};

// What an unscaled blit may write: the viewport within the target, and the clip when one is in
// force (SDL keeps it relative to the viewport). False when that is nothing.
bool BlitArea(SDL_Renderer* sdl, Setting& s) {
  const SDL_Rect target{0, 0, s.outW, s.outH};
  if (!SDL_IntersectRect(&s.viewport, &target, &s.clip)) return false;
  s.clipped = SDL_RenderIsClipEnabled(sdl) == SDL_TRUE;
  if (!s.clipped) return true;
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl, &clip);
  clip.x += s.viewport.x;
  clip.y += s.viewport.y;
  return SDL_IntersectRect(&clip, &s.clip, &s.clip);
}
bool Applies(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Surface& pixels, Setting& s) {
  if (!SoftwareTarget(sdl) || SDL_GetRenderTarget(sdl) != nullptr) return false;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(sdl, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return false;
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (SDL_QueryTexture(texture, &s.format, nullptr, &s.texW, &s.texH) != 0 ||
      SDL_GetTextureScaleMode(texture, &mode) != 0 || mode != SDL_ScaleModeNearest)
    return false;
  if (pixels.format->format != s.format || pixels.format->BytesPerPixel != 4 ||
      pixels.w != s.texW || pixels.h != s.texH)
    return false;
  SDL_RenderGetViewport(sdl, &s.viewport);
  if (SDL_GetRendererOutputSize(sdl, &s.outW, &s.outH) != 0) return false;
  BlitArea(sdl, s);
  return true;
}

// SDL's nearest-neighbour stretch of the picture to w x h: the texel of pixel (i, j) is at
// (pos >> 16), pos starting half a step in, in unsigned 32-bit arithmetic.
struct Stretch {
  Stretch(const SDL_Surface& p, int w, int h)
      : base(static_cast<const Uint8*>(p.pixels)),
        pitch(p.pitch),
        incX(static_cast<Uint32>((p.w << 16) / w)),
        incY(static_cast<Uint32>((p.h << 16) / h)) {}
  const Uint32* Row(int j) const {
    return reinterpret_cast<const Uint32*>(
        base + ((incY / 2 + static_cast<Uint32>(j) * incY) >> 16) * pitch);
  }
  int Column(int i) const {
    return static_cast<int>((incX / 2 + static_cast<Uint32>(i) * incX) >> 16);
  }
  const Uint8* base;
  int pitch;
  Uint32 incX, incY;
};

// Fills the part `visible` (target pixels) of a picture whose top-left pixel lies at `placed`,
// with pixel(x, y) given in the picture's own pixels, and draws it unscaled with the texture's
// colour, alpha and blend mode. False when no scratch texture can be had.
template <class PixelAt>
bool DrawVisible(SDL_Renderer* sdl, SDL_Texture* texture, const Setting& s, const SDL_Rect& visible,
                 SDL_Point placed, PixelAt pixelAt) {
  SDL_Texture* scratch = ScratchFor(sdl, s.format, visible.w, visible.h);
  if (scratch == nullptr) return false;
  void* out = nullptr;
  int outPitch = 0;
  const SDL_Rect region{0, 0, visible.w, visible.h};
  if (SDL_LockTexture(scratch, &region, &out, &outPitch) != 0) return false;
  auto* row = static_cast<Uint8*>(out);
  for (int y = 0; y < visible.h; ++y, row += outPitch)
    pixelAt(visible.x - placed.x, visible.y - placed.y + y, visible.w,
            reinterpret_cast<Uint32*>(row));
  SDL_UnlockTexture(scratch);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetTextureColorMod(scratch, r, g, b);
  SDL_SetTextureAlphaMod(scratch, a);
  SDL_SetTextureBlendMode(scratch, blend);
  const SDL_Rect at{visible.x - s.viewport.x, visible.y - s.viewport.y, visible.w, visible.h};
  SDL_RenderCopy(sdl, scratch, &region, &at);
  ++g_cutCount;
  return true;
}

// The unscaled blit of a scratch picture is cut by SDL to the blit area. False when nothing of
// r is visible.
bool Visible(const Setting& s, const SDL_Rect& r, SDL_Rect& visible) {
  return SDL_IntersectRect(&r, &s.clip, &visible);
}

bool Inside(const SDL_Rect& r, const SDL_Rect& area) {
  return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
         r.y + r.h <= area.y + area.h;
}

// Who draws an unturned copy: done here, SDL as asked, or SDL without the clip in force (a
// scaled copy SDL would stretch otherwise under the clip, and this cannot stand in for).
enum class Cut { kDrawnHere, kSdl, kSdlUnclipped };

// What SDL's software renderer makes of a scaled copy under a clip is not the same stretch.
Cut LeftToSdl(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FRect& dst) {
  if (!SoftwareTarget(sdl) || SDL_RenderIsClipEnabled(sdl) != SDL_TRUE) return Cut::kSdl;
  int w = 0, h = 0;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(sdl, &scaleX, &scaleY);
  const bool unscaled = SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 &&
                        static_cast<int>(dst.w) == w && static_cast<int>(dst.h) == h &&
                        scaleX == 1.0f && scaleY == 1.0f;
  return unscaled ? Cut::kSdl : Cut::kSdlUnclipped;
}

// An unturned copy as SDL's software renderer makes it (without the clip, inside it).
Cut CutToView(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Surface& pixels,
              const SDL_FRect& dst) {
  Setting s;
  if (!Applies(sdl, texture, pixels, s)) return LeftToSdl(sdl, texture, dst);
  // SDL_RenderCopyF draws nothing for a rectangle missing the viewport; the software renderer
  // cuts its corner and size to integers and moves it by the viewport.
  const SDL_FRect view{0, 0, static_cast<float>(s.viewport.w), static_cast<float>(s.viewport.h)};
  if (!SDL_HasIntersectionF(&dst, &view)) return Cut::kDrawnHere;
  SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
             static_cast<int>(dst.h)};
  if (d.w == s.texW && d.h == s.texH) return Cut::kSdl;  // unscaled: a plain blit
  if (d.w <= 0 || d.h <= 0 || d.w > 0xFFFF || d.h > 0xFFFF) return LeftToSdl(sdl, texture, dst);
  d.x += s.viewport.x;
  d.y += s.viewport.y;
  const SDL_Rect target{0, 0, s.outW, s.outH};
  const bool inTarget = Inside(d, target);
  // Inside the area a blit may write, SDL stretches the whole picture straight into the target.
  if (inTarget && Inside(d, s.clip)) return Cut::kSdl;
  // Inside the target but across the viewport, SDL stretches it cut to the viewport: that is
  // left to SDL, without the clip.
  if (inTarget && !Inside(d, s.viewport)) return s.clipped ? Cut::kSdlUnclipped : Cut::kSdl;
  SDL_Rect visible;
  if (!Visible(s, d, visible)) return Cut::kDrawnHere;
  const Stretch stretch(pixels, d.w, d.h);
  const bool drawn =
      DrawVisible(sdl, texture, s, visible, {d.x, d.y}, [&](int x0, int y, int w, Uint32* out) {
        const Uint32* texels = stretch.Row(y);
        for (int x = 0; x < w; ++x) out[x] = texels[stretch.Column(x0 + x)];
      });
  return drawn ? Cut::kDrawnHere : LeftToSdl(sdl, texture, dst);
}

// SDL's size of a turned picture (SDLgfx_rotozoomSurfaceSizeTrig): the box of the turned pixel
// centres, and the cosine and (reversed) sine it turns by.
void TurnedBox(int width, int height, double angle, const SDL_FPoint& center, SDL_Rect& box,
               double& cangle, double& sangle) {
  const double radangle = angle * (M_PI / 180.0);
  const double sinangle = std::sin(radangle), cosangle = std::cos(radangle);
  auto turn = [&](double sx, double sy, double& dx, double& dy) {
    sx -= center.x;
    sy -= center.y;
    dx = cosangle * sx - sinangle * sy + center.x;
    dy = sinangle * sx + cosangle * sy + center.y;
  };
  double x0, x1, x2, x3, y0, y1, y2, y3;
  turn(0.5, 0.5, x0, y0);
  turn(width - 0.5, 0.5, x1, y1);
  turn(0.5, height - 0.5, x2, y2);
  turn(width - 0.5, height - 0.5, x3, y3);
  const int minx = static_cast<int>(std::floor(SDL_min(SDL_min(x0, x1), SDL_min(x2, x3))));
  const int maxx = static_cast<int>(std::ceil(SDL_max(SDL_max(x0, x1), SDL_max(x2, x3))));
  const int miny = static_cast<int>(std::floor(SDL_min(SDL_min(y0, y1), SDL_min(y2, y3))));
  const int maxy = static_cast<int>(std::ceil(SDL_max(SDL_max(y0, y1), SDL_max(y2, y3))));
  box = {minx, miny, maxx - minx, maxy - miny};
  sangle = -sinangle;  // SDL turns clockwise
  cangle = cosangle;
  const int angle90 = static_cast<int>(angle / 90);
  if (angle90 == angle / 90) {  // quarter turns get their exact size
    const int quarter = ((angle90 % 4) + 4) % 4;
    if (quarter & 1) {
      box.w = height;
      box.h = width;
      cangle = 0;
      sangle = quarter == 1 ? -1 : 1;
    } else {
      box.w = width;
      box.h = height;
      cangle = quarter == 0 ? 1 : -1;
      sangle = 0;
    }
  }
}

// A turned or mirrored copy as SDL's software renderer makes it (SW_RenderCopyEx with
// SDLgfx_rotateSurface, nearest, for a picture blended by its alpha); false when not handled.
bool TurnToView(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Surface& pixels,
                const SDL_FRect& dst, double angle, SDL_FPoint center, SDL_RendererFlip flip) {
  Setting s;
  if (!Applies(sdl, texture, pixels, s)) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND) return false;
  const SDL_Rect d{static_cast<int>(dst.x) + s.viewport.x, static_cast<int>(dst.y) + s.viewport.y,
                   static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (d.w <= 0 || d.h <= 0 || d.w > 0xFFFF || d.h > 0xFFFF) return false;
  SDL_Rect box;
  double cangle = 0, sangle = 0;
  TurnedBox(d.w, d.h, angle, center, box, cangle, sangle);
  if (box.w <= 0 || box.h <= 0) return false;
  const SDL_Rect placed{d.x + box.x, d.y + box.y, box.w, box.h};
  SDL_Rect visible;
  if (!Visible(s, placed, visible)) return true;
  // The stretched picture (d.w x d.h) that SDL turns; unstretched when the sizes agree.
  const Stretch stretch(pixels, d.w, d.h);
  auto texel = [&](int i, int j) { return stretch.Row(j)[stretch.Column(i)]; };
  const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
  const int angle90 = static_cast<int>(angle / 90);
  if (angle90 == angle / 90) {
    // transformSurfaceRGBA90: a walk over the source by fixed column and row increments.
    const int quarter = ((angle90 % 4) + 4) % 4;
    const SDL_Point px{flipX ? -1 : 1, 0}, row{0, flipY ? -1 : 1};  // one pixel, one row
    auto scaled = [](SDL_Point v, int k) { return SDL_Point{v.x * k, v.y * k}; };
    auto sum = [](SDL_Point a, SDL_Point b) { return SDL_Point{a.x + b.x, a.y + b.y}; };
    SDL_Point incX{}, incY{};
    int signX = 1, signY = 1;
    switch (quarter) {
      case 0:
        incX = px, incY = sum(row, scaled(incX, -d.w)), signX = signY = 1;
        break;
      case 1:
        incX = scaled(row, -1), incY = sum(px, scaled(incX, -d.h)), signX = 1, signY = -1;
        break;
      case 2:
        incX = scaled(px, -1), incY = sum(scaled(incX, -d.w), scaled(row, -1)), signX = signY = -1;
        break;
      default:
        incX = row, incY = sum(scaled(incX, -d.h), scaled(px, -1)), signX = -1, signY = 1;
        break;
    }
    if (flipX) signX = -signX;
    if (flipY) signY = -signY;
    const SDL_Point start{signX < 0 ? d.w - 1 : 0, signY < 0 ? d.h - 1 : 0};
    const SDL_Point perRow = sum(scaled(incX, box.w), incY);
    return DrawVisible(sdl, texture, s, visible, {placed.x, placed.y},
                       [&](int x0, int y, int w, Uint32* out) {
                         SDL_Point at = sum(sum(start, scaled(perRow, y)), scaled(incX, x0));
                         for (int x = 0; x < w; ++x, at = sum(at, incX)) out[x] = texel(at.x, at.y);
                       });
  }
  // transformSurfaceRGBA without smoothing: 16.16 steps along each row of the turned picture;
  // pixels falling outside the picture stay clear.
  const int isin = static_cast<int>(sangle * 65536.0), icos = static_cast<int>(cangle * 65536.0);
  const int cx = static_cast<int>(center.x * 65536.0), cy = static_cast<int>(center.y * 65536.0);
  constexpr int kHalf = 1 << 15;
  const int sw = d.w - 1, sh = d.h - 1;
  return DrawVisible(sdl, texture, s, visible, {placed.x, placed.y},
                     [&](int x0, int y, int w, Uint32* out) {
                       const double srcX = (box.x + 0 + 0.5 - center.x);
                       const double srcY = (box.y + y + 0.5 - center.y);
                       int sdx = static_cast<int>((icos * srcX - isin * srcY) + cx - kHalf);
                       int sdy = static_cast<int>((isin * srcX + icos * srcY) + cy - kHalf);
                       sdx += x0 * icos;
                       sdy += x0 * isin;
                       for (int x = 0; x < w; ++x, sdx += icos, sdy += isin) {
                         int dx = sdx >> 16, dy = sdy >> 16;
                         if (static_cast<unsigned>(dx) < static_cast<unsigned>(d.w) &&
                             static_cast<unsigned>(dy) < static_cast<unsigned>(d.h)) {
                           if (flipX) dx = sw - dx;
                           if (flipY) dy = sh - dy;
                           out[x] = texel(dx, dy);
                         } else {
                           out[x] = 0;
                         }
                       }
                     });
}
}  // namespace

void DrawContext::Copy(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_FRect& dst) {
  const Cut cut =
      pixels != nullptr ? CutToView(sdl, texture, *pixels, dst) : LeftToSdl(sdl, texture, dst);
  const SDL_FPoint corners[4] = {{dst.x, dst.y},
                                 {dst.x + dst.w, dst.y},
                                 {dst.x + dst.w, dst.y + dst.h},
                                 {dst.x, dst.y + dst.h}};
  if (fill != nullptr) ++fill->draws;
  CountFill(corners, 4, texture, cut == Cut::kSdlUnclipped);
  if (cut == Cut::kDrawnHere) return;
  if (cut == Cut::kSdlUnclipped) SDL_RenderSetClipRect(sdl, nullptr);
  SDL_RenderCopyF(sdl, texture, nullptr, &dst);
  if (cut == Cut::kSdlUnclipped) SDL_RenderSetClipRect(sdl, &clip_);
}

void DrawContext::CopyTurned(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_FRect& dst,
                             double angle, SDL_FPoint center, SDL_RendererFlip flip) {
  // The corners turned about the centre clockwise (y down), as SDL turns them.
  const double rad = angle * (M_PI / 180.0);
  const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
  const SDL_FPoint pivot{dst.x + center.x, dst.y + center.y};
  SDL_FPoint corners[4] = {{dst.x, dst.y},
                           {dst.x + dst.w, dst.y},
                           {dst.x + dst.w, dst.y + dst.h},
                           {dst.x, dst.y + dst.h}};
  for (SDL_FPoint& p : corners) {
    const float x = p.x - pivot.x, y = p.y - pivot.y;
    p = {pivot.x + x * c - y * s, pivot.y + x * s + y * c};
  }
  if (fill != nullptr) ++fill->draws;
  CountFill(corners, 4, texture, false);
  if (pixels == nullptr || !TurnToView(sdl, texture, *pixels, dst, angle, center, flip))
    SDL_RenderCopyExF(sdl, texture, nullptr, &dst, angle, &center, flip);
}

void DrawContext::ForgetScratch(bool destroy) {
  if (destroy && g_scratch.texture != nullptr) SDL_DestroyTexture(g_scratch.texture);
  g_scratch = {};
}

int DrawContext::CutCount() {
  return g_cutCount;
}
