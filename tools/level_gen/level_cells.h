// Level likeness: the cells a level's pieces take on a one-unit grid, each with the piece's
// shape (box, plank, triangle, ball, enemy, tank; materials ignored), columns counted from the
// slingshot. Two levels are alike by the share of cells they have in common.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/level_gen/piece_shapes.h"

struct NivelesSo;

namespace level_gen {

enum class CellShape : uint8_t { kBox, kPlank, kTriangle, kBall, kEnemy, kTank };

struct Cell {
  int column = 0, row = 0;
  CellShape shape = CellShape::kBox;
  auto operator<=>(const Cell&) const = default;
};

// Sorted, without repeats: every cell whose centre a piece's bounds cover (a piece too thin
// to cover a centre takes the cell it stands in).
std::vector<Cell> OccupiedCells(const NivelesSo& nivel, const PieceShapes& shapes);

// The cells two levels have in common, as a share of the larger one's cells (0 when either is
// empty): 1 for a copy, whatever the materials; a small level inside a big one is not a copy.
double SharedCellShare(const std::vector<Cell>& a, const std::vector<Cell>& b);

struct ClosestPair {
  int first = -1, second = -1;  // indices into the list, first < second (-1: fewer than two)
  double share = 0;
  int pairsAtOrAbove = 0;  // pairs sharing at least the threshold
};

// The most alike pair of `levels`, and how many pairs share at least `threshold`.
ClosestPair FindClosestPair(const std::vector<std::vector<Cell>>& levels, double threshold);

// The height of the tallest piece's top above the flat ground (y -5), as a share of the
// opening view's height (twice the level's camera size).
float TallestShareOfView(const NivelesSo& nivel, const PieceShapes& shapes);

// How far a level's blocks, enemies and tanks reach: the ground they span from the first to
// the last, and the height of the tallest one's top above the flat ground (world units).
struct LevelExtent {
  float span = 0, height = 0;
  // True when this level is wider and taller than `other`.
  bool Exceeds(const LevelExtent& other) const {
    return span > other.span && height > other.height;
  }
};
LevelExtent ExtentOf(const NivelesSo& nivel, const PieceShapes& shapes);

}  // namespace level_gen
