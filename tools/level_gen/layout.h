// Layout: the level being built. Pieces go in by the bottom centre of their outline, resting a
// skin above what carries them, and only where they overlap no solid piece and no terrain; the
// result is the game's own level record, NivelesSo.
#pragma once

#include <optional>
#include <vector>

#include "content/niveles_so.h"
#include "tools/level_gen/piece_shapes.h"

namespace level_gen {

// Where the flat ground's top lies (the gameplay scene's ground box).
inline constexpr float kGroundTop = -5;

enum class PieceKind { kBloque, kEnemigo, kTanque, kObjecto };

struct Placed {
  PieceKind kind;
  size_t index;  // entry in the level's list of that kind
  Aabb box;
  bool solid;
};

class Layout {
 public:
  // Box2D keeps touching shapes a skin apart (two polygon radii less the linear slop), so a
  // piece laid flush on another is pushed up when it wakes; one laid this far above rests.
  static constexpr float kRestGap = 0.015f;

  // terrainTop: the terrain's walkable top, left to right (empty: flat ground only).
  Layout(const PieceShapes& shapes, std::vector<Vector2> terrainTop);

  // Each Add centres a piece at cx with the bottom of its outline kRestGap above yBottom and
  // returns its box, or nothing (and adds nothing) when it would overlap a solid piece or dip
  // into the ground or terrain. Positions are rounded to the 0.001 the level files keep.
  std::optional<Aabb> AddBlock(int kind, float cx, float yBottom, Vector2 scale, float degrees,
                               bool kinematic = false, bool freeze = false);
  std::optional<Aabb> AddEnemy(int kind, float cx, float yBottom, bool kinematic = false);
  std::optional<Aabb> AddTank(float cx, float yBottom, float degrees, bool kinematic = false);
  std::optional<Aabb> AddDecor(int kind, float cx, float yBottom, float scale, float degrees);

  // The highest point of ground or terrain over [x0, x1].
  float SurfaceTop(float x0, float x1) const;
  // True when ground or terrain is flat (within 0.01) over [x0, x1].
  bool Level(float x0, float x1) const;
  // True when box overlaps no solid piece (touching is allowed).
  bool Free(const Aabb& box) const;
  // Where a round piece set down at cx on a floor at y should stand so that one flat thing
  // carries it, well inside its edges: a round piece on the joint of two boxes rolls off.
  // Returns cx itself on open ground, nothing when no single piece can carry it there.
  std::optional<float> SteadySpot(float cx, float y) const;

  // A point to go back to when a structure does not fit after all.
  struct Mark {
    size_t bloques, enemigos, tanques, objectos, placed;
  };
  Mark Save() const;
  void Restore(const Mark& mark);

  const PieceShapes& shapes() const { return shapes_; }
  NivelesSo& nivel() { return nivel_; }
  const NivelesSo& nivel() const { return nivel_; }
  const std::vector<Placed>& placed() const { return placed_; }
  const std::vector<Vector2>& terrainTop() const { return terrainTop_; }
  // Box around every piece (decor included); an empty layout gives an empty box at 0.
  Aabb Bounds() const;

 private:
  // Where a piece of this outline goes so that its box is centred at cx and starts at yBottom
  // plus the gap, rounded; and that box.
  std::optional<std::pair<Vector3, Aabb>> Fit(const Outline& outline, float cx, float yBottom,
                                              Vector2 scale, float degrees) const;

  const PieceShapes& shapes_;
  std::vector<Vector2> terrainTop_;
  NivelesSo nivel_;
  std::vector<Placed> placed_;
};

}  // namespace level_gen
