// Small software rasteriser for the asset generator: shapes are signed distance
// functions in output-pixel units, filled onto a supersampled premultiplied canvas
// and averaged down, which gives antialiased edges without per-shape coverage code.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace asset_gen {

// Straight-alpha colour, channels 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

// Colour from 0xRRGGBB and an alpha 0..1.
Color Hex(unsigned rgb, float a = 1.0f);
// Linear blend a..b by t (0..1).
Color Mix(Color a, Color b, float t);
// Colour scaled toward white (amount > 0) or black (amount < 0), amount -1..1.
Color Shade(Color c, float amount);
Color WithAlpha(Color c, float a);

struct Vec {
  float x = 0, y = 0;
};

// Axis-aligned box in output pixels: the region a shape can touch.
struct Box {
  float x0, y0, x1, y1;
};

// A filled region: negative distance inside, positive outside (output pixels).
struct Shape {
  std::function<float(float, float)> dist;
  Box box;
};

using Paint = std::function<Color(float, float)>;

// Basic shapes. Angles are in radians, y grows downwards (image space).
Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Polygon(std::vector<Vec> points);
// Stroke of width `width` from a to b with round caps.
Shape Capsule(Vec a, Vec b, float width);
// Ring segment of radius r and width `width` between angles a0 and a1 (a0 < a1).
Shape Arc(float cx, float cy, float r, float width, float a0, float a1);
// Regular star with `points` tips, outer and inner radii, first tip at angle `rot`.
Shape Star(float cx, float cy, float outer, float inner, int points, float rot);

// Combinators.
Shape Union(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// Grows (d > 0) or shrinks (d < 0) a shape by d pixels.
Shape Grow(const Shape& s, float d);
Shape Offset(const Shape& s, float dx, float dy);
// Scales the shape by (sx, sy) about (cx, cy), then rotates it by `rot` radians about it.
Shape Transform(const Shape& s, float cx, float cy, float sx, float sy, float rot);

Paint Solid(Color c);
// Vertical gradient between y0 (top colour) and y1 (bottom colour).
Paint VGradient(float y0, Color top, float y1, Color bottom);
// Radial gradient from centre colour to edge colour at radius r.
Paint Radial(float cx, float cy, float r, Color inner, Color outer);

// RGBA image with straight alpha, 8 bits per channel, as written to PNG.
struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
};

class Canvas {
 public:
  // w x h output pixels with ss x ss samples per pixel. Shapes and paints are given in drawing
  // units of 1/scale output pixels, so the same drawing code renders larger at a larger scale.
  Canvas(int w, int h, int ss = 4, float scale = 1.0f);

  int width() const { return w_; }
  int height() const { return h_; }
  int samples() const { return ss_; }

  void Fill(const Shape& s, const Paint& p);
  void Fill(const Shape& s, Color c) { Fill(s, Solid(c)); }
  // Dark outline of thickness t around the shape, then the shape itself.
  void Outlined(const Shape& s, const Paint& p, float t, Color outline);
  void Outlined(const Shape& s, Color c, float t, Color outline) {
    Outlined(s, Solid(c), t, outline);
  }
  // Whole canvas.
  void Clear(const Paint& p);
  // Blends one sample (sample coordinates) with a straight-alpha colour.
  void BlendSample(int sx, int sy, Color c);
  // Composites a finished image at output position (x, y) (output pixels) with opacity.
  void Blit(const Image& img, float x, float y, float opacity = 1.0f);

  Image Resolve() const;

 private:
  int w_, h_, ss_;
  float scale_;
  std::vector<float> px_;  // premultiplied rgba per sample
};

// Writes the image as PNG through SDL_image; returns false on failure.
bool SavePng(const Image& img, const std::string& path);

// Deterministic generator so every run draws the same pictures.
class Rng {
 public:
  explicit Rng(unsigned seed) : s_(seed * 2654435761u + 1u) {}
  unsigned Next();
  // Uniform in [a, b).
  float Range(float a, float b);

 private:
  unsigned s_;
};

}  // namespace asset_gen
