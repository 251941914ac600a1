// Look helpers shared by every drawing file: leaves, cel shading and outlined text.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "tools/asset_gen/art.h"

namespace asset_gen {

namespace {

// Supplies the leaf shape, the cel shading and the outlined text used by the drawing code. CelBody
// lays ink and hands over to CelFlat. For text, OpenTextFont must succeed first because it stores
// the path that Text reopens at the size of each call; BlendSurface then uses the rendered glyphs
// as a mask for the paint. CloseTextFont shuts SDL_ttf down, so it comes last.
std::string g_fontPath;

// Blends a rendered text surface centred on sample position (scx, scy).
void BlendSurface(Canvas& c, SDL_Surface* src, float scx, float scy, const Paint& paint) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return;
  int ox = static_cast<int>(std::lround(scx - static_cast<float>(s->w) * 0.5f));
  int oy = static_cast<int>(std::lround(scy - static_cast<float>(s->h) * 0.5f));
  float inv = 1.0f / static_cast<float>(c.samples());
  const auto* px = static_cast<const unsigned char*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const unsigned char* q = px + y * s->pitch + x * 4;
      if (q[3] == 0) continue;
      int sx = ox + x, sy = oy + y;
      Color col =
          paint((static_cast<float>(sx) + 0.5f) * inv, (static_cast<float>(sy) + 0.5f) * inv);
      col.a *= q[3] / 255.0f;
      c.BlendSample(sx, sy, col);
    }
  }
  SDL_FreeSurface(s);
}

}  // namespace

Shape Leaf(Vec base, Vec tip, float width) {
  std::vector<Vec> pts;
  float dx = tip.x - base.x, dy = tip.y - base.y;
  float len = std::sqrt(dx * dx + dy * dy);
  // Unit normal to the axis; base and tip must differ, or this divides by zero.
  float nx = -dy / len, ny = dx / len;
  const int n = 12;
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / n;
    float w = std::sin(t * 3.14159265f) * width * 0.5f;
    pts.push_back({base.x + dx * t + nx * w, base.y + dy * t + ny * w});
  }
  // Returns along the other side without repeating base and tip, so the outline has 13 + 11 = 24
  // points.
  for (int i = n - 1; i > 0; --i) {
    float t = static_cast<float>(i) / n;
    float w = std::sin(t * 3.14159265f) * width * 0.5f;
    pts.push_back({base.x + dx * t - nx * w, base.y + dy * t - ny * w});
  }
  return Polygon(pts);
}

void CelFlat(Canvas& c, const Shape& body, Color base) {
  c.Fill(body, base);
  float w = body.box.x1 - body.box.x0, h = body.box.y1 - body.box.y0;
  // The shorter side sets the shade's offset, so a long plank doesn't get an oversized crescent.
  float m = std::min(w, h);
  // Shade: the part of the body not covered by a copy shifted up-left.
  c.Fill(Subtract(body, Offset(body, -m * 0.07f, -m * 0.1f)), Shade(base, -0.22f));
  Shape spot = Ellipse(body.box.x0 + w * 0.32f, body.box.y0 + h * 0.26f, w * 0.16f, h * 0.09f);
  c.Fill(Intersect(body,
                   Transform(spot, spot.box.x0 + w * 0.16f, spot.box.y0 + h * 0.09f, 1, 1, -0.5f)),
         Color{1, 1, 1, 0.55f});
}

void CelBody(Canvas& c, const Shape& body, Color base, float t) {
  c.Fill(Grow(body, t), Ink());
  CelFlat(c, body, base);
}

bool OpenTextFont(const std::string& ttfPath) {
  if (TTF_Init() != 0) return false;
  // Trial opening only, to report a bad path here instead of at the first Text call.
  TTF_Font* f = TTF_OpenFont(ttfPath.c_str(), 12);
  if (!f) return false;
  TTF_CloseFont(f);
  g_fontPath = ttfPath;
  return true;
}

void CloseTextFont() {
  TTF_Quit();
}

void Text(Canvas& c, const std::string& text, float cx, float cy, float px, const Paint& paint,
          float outline, Color outlineColor) {
  int ss = c.samples();
  TTF_Font* f = TTF_OpenFont(g_fontPath.c_str(), static_cast<int>(px * static_cast<float>(ss)));
  if (!f) return;
  SDL_Color white{255, 255, 255, 255};
  float scx = cx * static_cast<float>(ss), scy = cy * static_cast<float>(ss);
  if (outline > 0) {
    TTF_SetFontOutline(f, static_cast<int>(outline * static_cast<float>(ss)));
    if (SDL_Surface* o = TTF_RenderUTF8_Blended(f, text.c_str(), white)) {
      BlendSurface(c, o, scx, scy, Solid(outlineColor));
      SDL_FreeSurface(o);
    }
    TTF_SetFontOutline(f, 0);
  }
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), white)) {
    BlendSurface(c, s, scx, scy, paint);
    SDL_FreeSurface(s);
  }
  TTF_CloseFont(f);
}

}  // namespace asset_gen
