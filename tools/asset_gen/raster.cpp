// Shape distance functions, supersampled filling and PNG output.
#include "tools/asset_gen/raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace asset_gen {

namespace {

constexpr float kPi = 3.14159265358979f;

float Len(float x, float y) {
  return std::sqrt(x * x + y * y);
}

Box Merge(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Color Hex(unsigned rgb, float a) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f,
          static_cast<float>((rgb >> 8) & 255) / 255.0f, static_cast<float>(rgb & 255) / 255.0f, a};
}

Color Mix(Color a, Color b, float t) {
  // Clamping makes the gradients hold their end colours outside their span.
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float amount) {
  // The target carries the colour's own alpha, so only the brightness shifts. An amount of -0.25
  // keeps 75% of each channel.
  Color target = amount > 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
  return Mix(c, target, std::fabs(amount));
}

Color WithAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

// Like the other shapes, returns a distance that is negative inside, plus a bounding box. Fill
// looks only within the box, so it must enclose everything to be painted.
Shape Circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return Len(x - cx, y - cy) - r; },
          {cx - r, cy - r, cx + r, cy + r}};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  float m = std::min(rx, ry);
  // Zero lies exactly on the outline, but other values are estimates. With radii 20 and 10,
  // growing by 2 moves the long ends out by 4 and the short ones by 2.
  return {[=](float x, float y) { return (Len((x - cx) / rx, (y - cy) / ry) - 1.0f) * m; },
          {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  // Half sizes of the core rectangle left after taking the radius off each side; the distance to
  // it minus the radius rounds the corners. The radius should not exceed half the shorter side.
  float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
  return {[=](float x, float y) {
            float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                   radius;
          },
          {x0, y0, x1, y1}};
}

Shape Polygon(std::vector<Vec> v) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec p : v) b = Merge(b, {p.x, p.y, p.x, p.y});
  return {[v](float x, float y) {
            float d = 1e18f;
            float s = 1.0f;
            size_t n = v.size();
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
              float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
              float wx = x - v[i].x, wy = y - v[i].y;
              // Nearest point along the edge, clamped to its ends so that corners measure to the
              // vertex.
              float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
              float bx = wx - ex * t, by = wy - ey * t;
              d = std::min(d, bx * bx + by * by);
              bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
              // Flips the sign for each edge crossed by a horizontal ray from the point, so an odd
              // count means inside, whichever way the vertices wind. The half-open y tests count a
              // shared vertex once.
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          b};
}

Shape Capsule(Vec a, Vec b, float width) {
  float r = width * 0.5f;
  return {[=](float x, float y) {
            float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
            float l2 = bx * bx + by * by;
            // When both ends coincide the capsule becomes a circle instead of dividing by zero.
            float t = l2 > 0 ? Clamp01((px * bx + py * by) / l2) : 0.0f;
            return Len(px - bx * t, py - by * t) - r;
          },
          {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
           std::max(a.y, b.y) + r}};
}

Shape Arc(float cx, float cy, float r, float width, float a0, float a1) {
  float hw = width * 0.5f;
  Vec e0{cx + std::cos(a0) * r, cy + std::sin(a0) * r};
  Vec e1{cx + std::cos(a1) * r, cy + std::sin(a1) * r};
  return {[=](float x, float y) {
            // Angles from atan2 lie within -pi to pi, so they are raised until they reach a0. With
            // a0 = 3 and a1 = 4, a point at -2.8 becomes about 3.48 and falls in the arc. Turns
            // are only added, so a0 should not be below -pi.
            float a = std::atan2(y - cy, x - cx);
            while (a < a0) a += 2 * kPi;
            if (a <= a1) return std::fabs(Len(x - cx, y - cy) - r) - hw;
            // Beyond the sweep, the distance to the nearer end point gives round caps.
            return std::min(Len(x - e0.x, y - e0.y), Len(x - e1.x, y - e1.y)) - hw;
          },
          {cx - r - hw, cy - r - hw, cx + r + hw, cy + r + hw}};
}

Shape Star(float cx, float cy, float outer, float inner, int points, float rot) {
  std::vector<Vec> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = rot + static_cast<float>(i) * kPi / static_cast<float>(points);
    float r = (i % 2 == 0) ? outer : inner;
    v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return Polygon(v);
}

Shape Union(const Shape& a, const Shape& b) {
  auto da = a.dist, db = b.dist;
  return {[=](float x, float y) { return std::min(da(x, y), db(x, y)); }, Merge(a.box, b.box)};
}

Shape Intersect(const Shape& a, const Shape& b) {
  auto da = a.dist, db = b.dist;
  // Boxes that do not meet give an inverted box, and Fill then paints nothing.
  Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
          std::min(a.box.y1, b.box.y1)};
  return {[=](float x, float y) { return std::max(da(x, y), db(x, y)); }, box};
}

Shape Subtract(const Shape& a, const Shape& b) {
  auto da = a.dist, db = b.dist;
  // Negating b swaps its inside and outside. Cutting never enlarges a, so its box still holds.
  return {[=](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.box};
}

Shape Grow(const Shape& s, float d) {
  auto ds = s.dist;
  return {[=](float x, float y) { return ds(x, y) - d; },
          {s.box.x0 - d, s.box.y0 - d, s.box.x1 + d, s.box.y1 + d}};
}

Shape Offset(const Shape& s, float dx, float dy) {
  auto ds = s.dist;
  return {[=](float x, float y) { return ds(x - dx, y - dy); },
          {s.box.x0 + dx, s.box.y0 + dy, s.box.x1 + dx, s.box.y1 + dy}};
}

// Scales and then rotates about (cx, cy). The box corners are mapped forwards, while each sampled
// point is mapped back, rotation first. Neither scale may be zero; a negative one mirrors.
Shape Transform(const Shape& s, float cx, float cy, float sx, float sy, float rot) {
  auto ds = s.dist;
  float co = std::cos(rot), si = std::sin(rot), k = std::min(std::fabs(sx), std::fabs(sy));
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec p : {Vec{s.box.x0, s.box.y0}, Vec{s.box.x1, s.box.y0}, Vec{s.box.x0, s.box.y1},
                Vec{s.box.x1, s.box.y1}}) {
    float lx = (p.x - cx) * sx, ly = (p.y - cy) * sy;
    float x = cx + lx * co - ly * si, y = cy + lx * si + ly * co;
    b = Merge(b, {x, y, x, y});
  }
  return {[=](float x, float y) {
            float dx = x - cx, dy = y - cy;
            float lx = (dx * co + dy * si) / sx, ly = (-dx * si + dy * co) / sy;
            // Multiplying by the smaller scale keeps the distance from being overstated when the
            // axes stretch differently.
            return ds(cx + lx, cy + ly) * k;
          },
          b};
}

Paint Solid(Color c) {
  return [c](float, float) { return c; };
}

Paint VGradient(float y0, Color top, float y1, Color bottom) {
  return [=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint Radial(float cx, float cy, float r, Color inner, Color outer) {
  return [=](float x, float y) { return Mix(inner, outer, Len(x - cx, y - cy) / r); };
}

// Holds four floats per subsample, all starting transparent: 128 by 128 at ss 4 needs 1,048,576
// floats. Drawing units times the scale give output pixels.
Canvas::Canvas(int w, int h, int ss, float scale)
    : w_(w), h_(h), ss_(ss), scale_(scale), px_(static_cast<size_t>(w) * h * ss * ss * 4, 0.0f) {}

void Canvas::BlendSample(int sx, int sy, Color c) {
  int sw = w_ * ss_, sh = h_ * ss_;
  if (sx < 0 || sy < 0 || sx >= sw || sy >= sh || c.a <= 0) return;
  float* p = &px_[(static_cast<size_t>(sy) * sw + sx) * 4];
  float a = Clamp01(c.a), k = 1.0f - a;
  // Colour is stored multiplied by alpha: half-opaque red over nothing leaves 0.5, 0, 0, 0.5.
  // Resolve divides it out again.
  p[0] = c.r * a + p[0] * k;
  p[1] = c.g * a + p[1] * k;
  p[2] = c.b * a + p[2] * k;
  p[3] = a + p[3] * k;
}

void Canvas::Fill(const Shape& s, const Paint& paint) {
  int sw = w_ * ss_, sh = h_ * ss_;
  const float k = scale_;
  int x0 = std::max(0, static_cast<int>(std::floor((s.box.x0 * k - 1) * static_cast<float>(ss_))));
  int y0 = std::max(0, static_cast<int>(std::floor((s.box.y0 * k - 1) * static_cast<float>(ss_))));
  int x1 = std::min(sw, static_cast<int>(std::ceil((s.box.x1 * k + 1) * static_cast<float>(ss_))));
  int y1 = std::min(sh, static_cast<int>(std::ceil((s.box.y1 * k + 1) * static_cast<float>(ss_))));
  // Sample centres in drawing units.
  float inv = 1.0f / (static_cast<float>(ss_) * k);
  for (int sy = y0; sy < y1; ++sy) {
    float y = (static_cast<float>(sy) + 0.5f) * inv;
    for (int sx = x0; sx < x1; ++sx) {
      float x = (static_cast<float>(sx) + 0.5f) * inv;
      if (s.dist(x, y) <= 0) BlendSample(sx, sy, paint(x, y));
    }
  }
}

void Canvas::Outlined(const Shape& s, const Paint& p, float t, Color outline) {
  // The outline is a whole enlarged silhouette under the shape, so a translucent paint lets it
  // show through.
  Fill(Grow(s, t), outline);
  Fill(s, p);
}

void Canvas::Clear(const Paint& p) {
  Fill(RoundRect(0, 0, static_cast<float>(w_) / scale_, static_cast<float>(h_) / scale_, 0), p);
}

void Canvas::Blit(const Image& img, float x, float y, float opacity) {
  for (int sy = 0; sy < h_ * ss_; ++sy) {
    int iy =
        static_cast<int>(std::floor((static_cast<float>(sy) + 0.5f) / static_cast<float>(ss_) - y));
    if (iy < 0 || iy >= img.h) continue;
    for (int sx = 0; sx < w_ * ss_; ++sx) {
      int ix = static_cast<int>(
          std::floor((static_cast<float>(sx) + 0.5f) / static_cast<float>(ss_) - x));
      if (ix < 0 || ix >= img.w) continue;
      const unsigned char* q = &img.rgba[(static_cast<size_t>(iy) * img.w + ix) * 4];
      BlendSample(sx, sy, {q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, q[3] / 255.0f * opacity});
    }
  }
}

Image Canvas::Resolve() const {
  Image img;
  img.w = w_;
  img.h = h_;
  img.rgba.resize(static_cast<size_t>(w_) * h_ * 4);
  int sw = w_ * ss_;
  float n = static_cast<float>(ss_ * ss_);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < ss_; ++j) {
        const float* row = &px_[(static_cast<size_t>(y * ss_ + j) * sw + x * ss_) * 4];
        for (int i = 0; i < ss_ * 4; ++i) acc[i % 4] += row[i];
      }
      float a = acc[3] / n;
      unsigned char* out = &img.rgba[(static_cast<size_t>(y) * w_ + x) * 4];
      for (int c = 0; c < 3; ++c) {
        // Dividing by coverage keeps edges from darkening: 4 opaque white samples of 16 sum to 4,
        // and 4 / 16 / 0.25 is 1, with alpha 0.25.
        float v = a > 0 ? acc[c] / n / a : 0.0f;
        out[c] = static_cast<unsigned char>(std::lround(Clamp01(v) * 255.0f));
      }
      out[3] = static_cast<unsigned char>(std::lround(Clamp01(a) * 255.0f));
      // Fully transparent pixels keep black so the PNG compresses well.
      if (out[3] == 0) out[0] = out[1] = out[2] = 0;
    }
  }
  return img;
}

bool SavePng(const Image& img, const std::string& path) {
  // The surface borrows the image's pixels, so the image must outlive it; freeing the surface
  // leaves them alone.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(img.rgba.data()), img.w, img.h,
                                         32, img.w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

unsigned Rng::Next() {
  // A xorshift step: the same seed repeats the same sequence, and a state of zero would stay zero.
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

float Rng::Range(float a, float b) {
  return a + (b - a) * (static_cast<float>(Next() >> 8) / 16777216.0f);
}

}  // namespace asset_gen
