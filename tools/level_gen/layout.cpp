/*
 * Builds a level piece by piece. Each Add picks an outline and lets Fit work out a rounded
 * position and box and test them against ground, terrain and solid pieces. It then records the
 * piece twice: as the game's entry in a list of nivel_, and as a box in placed_ whose index points
 * back to that entry. Both grow at the end, so Save can describe the state by five sizes and
 * Restore can cut back to it. SurfaceTop and Level see only ground and terrain, Free only placed
 * pieces, and SteadySpot both.
 */
#include "tools/level_gen/layout.h"

#include <algorithm>
#include <cmath>

namespace level_gen {

namespace {

float Round3(float v) {
  return std::round(v * 1000.0f) / 1000.0f;
}

// Height of a polyline at x (nothing outside its span).
std::optional<float> HeightAt(const std::vector<Vector2>& line, float x) {
  // The points must run left to right, and the first segment that spans x gives the answer. A line
  // of fewer than two points has no segment and so no height.
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Vector2 a = line[i], b = line[i + 1];
    if (x < a.x || x > b.x) continue;
    // A nearly vertical step would divide by almost zero, so its higher end is taken. Otherwise
    // the height is interpolated: from (0, -4) to (2, -3), x = 0.5 gives -3.75.
    if (b.x - a.x < 1e-6f) return std::max(a.y, b.y);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return std::nullopt;
}

}  // namespace

Layout::Layout(const PieceShapes& shapes, std::vector<Vector2> terrainTop)
    : shapes_(shapes), terrainTop_(std::move(terrainTop)) {}

float Layout::SurfaceTop(float x0, float x1) const {
  float top = kGroundTop;
  for (float x : {x0, x1})
    if (auto h = HeightAt(terrainTop_, x)) top = std::max(top, *h);
  // The line is straight between corners, so besides the two ends only the corners inside the
  // range need a look.
  for (Vector2 p : terrainTop_)
    if (p.x > x0 && p.x < x1) top = std::max(top, p.y);
  return top;
}

bool Layout::Level(float x0, float x1) const {
  float low = 1e9f, high = -1e9f;
  auto see = [&](float y) {
    low = std::min(low, y);
    high = std::max(high, y);
  };
  // Heights are raised to kGroundTop first, so terrain that dips to -5.2 counts as flat ground at
  // -5.
  for (float x : {x0, x1}) see(std::max(kGroundTop, HeightAt(terrainTop_, x).value_or(kGroundTop)));
  for (Vector2 p : terrainTop_)
    if (p.x > x0 && p.x < x1) see(std::max(kGroundTop, p.y));
  return high - low < 0.01f;
}

bool Layout::Free(const Aabb& box) const {
  // Boxes are compared, not outlines, so a turned piece blocks its whole bounding box. The slack
  // of 0.002 lets neighbours touch in spite of rounding.
  for (const Placed& p : placed_)
    if (p.solid && p.box.Overlaps(box, 0.002f)) return false;
  return true;
}

std::optional<float> Layout::SteadySpot(float cx, float y) const {
  constexpr float kInside = 0.3f;
  // The tolerance of 0.03 is twice kRestGap, so a floor height given with or without the gap still
  // matches.
  if (std::fabs(y - SurfaceTop(cx - 0.5f, cx + 0.5f)) < 0.03f && Level(cx - 0.5f, cx + 0.5f))
    return cx;
  for (const Placed& p : placed_) {
    if (!p.solid || p.kind != PieceKind::kBloque || std::fabs(p.box.y1 - y) > 0.03f) continue;
    if (cx < p.box.x0 || cx > p.box.x1) continue;
    if (cx >= p.box.x0 + kInside && cx <= p.box.x1 - kInside) return cx;
    // A block from 0 to 1 moves cx = 0.1 to 0.3. One narrower than 0.6 has no steady middle, and
    // the search goes on.
    if (p.box.width() >= 2 * kInside) return std::clamp(cx, p.box.x0 + kInside, p.box.x1 - kInside);
  }
  return std::nullopt;
}

std::optional<std::pair<Vector3, Aabb>> Layout::Fit(const Outline& outline, float cx, float yBottom,
                                                    Vector2 scale, float degrees) const {
  const Aabb atOrigin = outline.Bounds({0, 0}, scale, degrees);
  // An outline reaching 0.5 below its position, set on -5, gets y = -5 + 0.015 + 0.5 = -4.485.
  const Vector3 position{Round3(cx - atOrigin.cx()), Round3(yBottom + kRestGap - atOrigin.y0), 0};
  // The box is measured again from the rounded position, so the checks judge what is stored.
  const Aabb box = outline.Bounds(position.xy(), scale, degrees);
  if (box.y0 < SurfaceTop(box.x0, box.x1) - 0.002f) return std::nullopt;
  // Looks-only pieces keep out of solid ones too, so nothing is drawn through a block.
  if (!Free(box)) return std::nullopt;
  return std::make_pair(position, box);
}

std::optional<Aabb> Layout::AddBlock(int kind, float cx, float yBottom, Vector2 scale,
                                     float degrees, bool kinematic, bool freeze) {
  if (kind < 0 || static_cast<size_t>(kind) >= shapes_.bloques.size()) return std::nullopt;
  auto fit = Fit(shapes_.bloques[static_cast<size_t>(kind)], cx, yBottom, scale, degrees);
  if (!fit) return std::nullopt;
  PosicionesBloques b;
  b.posicionesObjectos = fit->first;
  b.rotacionesObjectosZ = degrees;
  b.sizeObjectos = {Round3(scale.x), Round3(scale.y), 1};
  b.isKinematic = kinematic;
  b.tipoDeBloque = kind;
  b.congelarRotacionZ = freeze;
  // The index is the list's size before the push, so this line must come before the one that adds
  // the entry.
  placed_.push_back({PieceKind::kBloque, nivel_.posicioneses.size(), fit->second, true});
  nivel_.posicioneses.push_back(b);
  return fit->second;
}

std::optional<Aabb> Layout::AddEnemy(int kind, float cx, float yBottom, bool kinematic) {
  if (kind < 0 || static_cast<size_t>(kind) >= shapes_.enemigos.size()) return std::nullopt;
  auto fit = Fit(shapes_.enemigos[static_cast<size_t>(kind)], cx, yBottom, {1, 1}, 0);
  if (!fit) return std::nullopt;
  placed_.push_back({PieceKind::kEnemigo, nivel_.posicionesEnemigos.size(), fit->second, true});
  nivel_.posicionesEnemigos.push_back({fit->first, kind, kinematic});
  return fit->second;
}

std::optional<Aabb> Layout::AddTank(float cx, float yBottom, float degrees, bool kinematic) {
  auto fit = Fit(shapes_.tanque, cx, yBottom, {1, 1}, degrees);
  if (!fit) return std::nullopt;
  placed_.push_back({PieceKind::kTanque, nivel_.posicionesTanques.size(), fit->second, true});
  nivel_.posicionesTanques.push_back({fit->first, degrees, kinematic});
  return fit->second;
}

std::optional<Aabb> Layout::AddDecor(int kind, float cx, float yBottom, float scale,
                                     float degrees) {
  if (kind < 0 || static_cast<size_t>(kind) >= shapes_.objectos.size()) return std::nullopt;
  const Outline& outline = shapes_.objectos[static_cast<size_t>(kind)];
  auto fit = Fit(outline, cx, yBottom, {scale, scale}, degrees);
  if (!fit) return std::nullopt;
  // Decor is fixed: it rests flush, with no gap to fall through.
  fit->first.y = Round3(fit->first.y - kRestGap);
  // The box goes down with the position, or later checks would see the decor too high.
  fit->second.y0 -= kRestGap;
  fit->second.y1 -= kRestGap;
  placed_.push_back(
      {PieceKind::kObjecto, nivel_.posicionesObjectos.size(), fit->second, outline.solid});
  nivel_.posicionesObjectos.push_back(
      {fit->first, degrees, {Round3(scale), Round3(scale), 1}, kind});
  return fit->second;
}

Layout::Mark Layout::Save() const {
  return {nivel_.posicioneses.size(), nivel_.posicionesEnemigos.size(),
          nivel_.posicionesTanques.size(), nivel_.posicionesObjectos.size(), placed_.size()};
}

// The mark must come from this layout at an earlier moment, since cutting the ends then removes
// just the later pieces. Camera and other single fields of nivel_ are not rolled back.
void Layout::Restore(const Mark& mark) {
  nivel_.posicioneses.resize(mark.bloques);
  nivel_.posicionesEnemigos.resize(mark.enemigos);
  nivel_.posicionesTanques.resize(mark.tanques);
  nivel_.posicionesObjectos.resize(mark.objectos);
  placed_.resize(mark.placed);
}

Aabb Layout::Bounds() const {
  if (placed_.empty()) return {};
  // Starting from a real box keeps the origin out of the result when no piece is there.
  Aabb b = placed_.front().box;
  for (const Placed& p : placed_) {
    b.x0 = std::min(b.x0, p.box.x0);
    b.y0 = std::min(b.y0, p.box.y0);
    b.x1 = std::max(b.x1, p.box.x1);
    b.y1 = std::max(b.y1, p.box.y1);
  }
  return b;
}

}  // namespace level_gen
