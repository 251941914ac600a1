// The polygon is cut against each side of the clip in turn (Sutherland-Hodgman), in fixed
// arrays: a convex polygon of four points gains at most one point per side.
#include "platform/render/frame_fill.h"

#include <SDL.h>

#include <cmath>

namespace {
constexpr int kMaxPoints = 4 + 4;

// Keeps the part of poly on the inner side of one edge: inside(p) >= 0, crossing where the
// signed distance changes sign.
template <class Distance>
int CutBy(const SDL_FPoint* in, int n, SDL_FPoint* out, Distance distance) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint a = in[i], b = in[(i + 1) % n];
    const float da = distance(a), db = distance(b);
    if (da >= 0) out[m++] = a;
    if ((da >= 0) != (db >= 0)) {
      const float t = da / (da - db);
      out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
  }
  return m;
}
}  // namespace

double ClippedArea(const SDL_FPoint* points, int n, const SDL_FRect& clip) {
  if (n < 3 || n > 4 || clip.w <= 0 || clip.h <= 0) return 0;
  SDL_FPoint a[kMaxPoints], b[kMaxPoints];
  for (int i = 0; i < n; ++i) a[i] = points[i];
  const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
  n = CutBy(a, n, b, [&](SDL_FPoint p) { return p.x - x0; });
  n = CutBy(b, n, a, [&](SDL_FPoint p) { return x1 - p.x; });
  n = CutBy(a, n, b, [&](SDL_FPoint p) { return p.y - y0; });
  n = CutBy(b, n, a, [&](SDL_FPoint p) { return y1 - p.y; });
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint p = a[i], q = a[(i + 1) % n];
    twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::abs(twice) / 2;
}

void FrameFill::Cover(const SDL_FPoint* points, int n, const SDL_FRect& clip, bool blended) {
  const double area = ClippedArea(points, n, clip);
  pixels += area;
  if (blended) blendedPixels += area;
}
