// Fill shapes: a horizontal fill is the rectangle cut at the fill edge; a radial fill sweeps
// from the origin side's midpoint around the centre, and its polygon runs along the rectangle's
// border through every corner the sweep passes.
#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace {
void Add(FillShape& s, const Rect& r, Vector2 p) {
  if (s.count >= FillShape::kMaxPoints) return;
  s.points[s.count] = p;
  s.uv[s.count] = {r.width > 0 ? (p.x - r.x) / r.width : 0,
                   r.height > 0 ? (p.y - r.y) / r.height : 0};
  ++s.count;
}

// Point on the border of r in direction angle (radians, 0 = +x, counter-clockwise) from the
// centre, treating r as a square stretched to its shape (so a quarter turn is a quarter fill).
Vector2 Border(const Rect& r, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  const float m = std::max(std::abs(dx), std::abs(dy));
  const Vector2 c = r.center();
  return {c.x + dx / m * r.width * 0.5f, c.y + dy / m * r.height * 0.5f};
}
}  // namespace

FillShape BuildFillShape(const Rect& r, Image::FillMethod method, int origin, bool clockwise,
                         float amount) {
  FillShape s;
  amount = Mathf::Clamp01(amount);
  if (amount <= 0 || r.width <= 0 || r.height <= 0) return s;
  if (method == Image::FillMethod::kHorizontal) {
    const float w = r.width * amount;
    const float x0 = origin == 1 ? r.x + r.width - w : r.x;
    Add(s, r, {x0, r.y});
    Add(s, r, {x0 + w, r.y});
    Add(s, r, {x0 + w, r.y + r.height});
    Add(s, r, {x0, r.y + r.height});
    return s;
  }
  // Origins 0 bottom, 1 right, 2 top, 3 left, as angles from the centre.
  static constexpr float kStart[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
  const float start = kStart[((origin % 4) + 4) % 4];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 2 * Mathf::PI;
  Add(s, r, r.center());
  Add(s, r, Border(r, start));
  // Corners lie at odd multiples of 45 degrees in the square picture.
  const float firstCornerOffset = Mathf::PI / 4;
  for (float a = firstCornerOffset; a < sweep; a += Mathf::PI / 2)
    Add(s, r, Border(r, start + dir * a));
  Add(s, r, Border(r, start + dir * sweep));
  return s;
}

bool FillShapeContains(const FillShape& s, Vector2 p) {
  if (s.count < 3) return false;
  // The radial fan is not convex beyond half a turn: test each triangle of the fan.
  for (int i = 1; i + 1 < s.count; ++i) {
    const Vector2 a = s.points[0], b = s.points[i], c = s.points[i + 1];
    const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    const bool hasNeg = d1 < -1e-4f || d2 < -1e-4f || d3 < -1e-4f;
    const bool hasPos = d1 > 1e-4f || d2 > 1e-4f || d3 > 1e-4f;
    if (!(hasNeg && hasPos)) return true;
  }
  return false;
}
