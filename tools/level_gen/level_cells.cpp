#include "tools/level_gen/level_cells.h"

#include <algorithm>
#include <cmath>

#include "content/niveles_so.h"
#include "tools/level_gen/layout.h"

namespace level_gen {

namespace {

// Longer than this many times its height, a four-cornered block reads as a plank.
constexpr float kPlankRatio = 1.8f;

CellShape BlockShape(const Outline& o) {
  if (o.circle) return CellShape::kBall;
  if (o.points.size() == 3) return CellShape::kTriangle;
  const Aabb box = o.Bounds({0, 0}, {1, 1}, 0);
  const float longSide = std::max(box.width(), box.height());
  const float shortSide = std::min(box.width(), box.height());
  return longSide > kPlankRatio * shortSide ? CellShape::kPlank : CellShape::kBox;
}

// Cells whose centres lie in [x0, x1) x [y0, y1), so boxes side by side never share one.
void AddCells(const Aabb& box, float originX, CellShape shape, std::vector<Cell>& out) {
  const size_t before = out.size();
  for (int c = static_cast<int>(std::ceil(box.x0 - originX - 0.5f));
       static_cast<float>(c) + 0.5f < box.x1 - originX; ++c)
    for (int r = static_cast<int>(std::ceil(box.y0 - 0.5f)); static_cast<float>(r) + 0.5f < box.y1;
         ++r)
      out.push_back({c, r, shape});
  if (out.size() == before)
    out.push_back({static_cast<int>(std::floor(box.cx() - originX)),
                   static_cast<int>(std::floor((box.y0 + box.y1) * 0.5f)), shape});
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                : nullptr;
}

// Calls `f(bounds, shape)` for every block, enemy and tank of the level whose kind is known.
template <class F>
void ForEachPiece(const NivelesSo& nivel, const PieceShapes& shapes, F f) {
  for (const PosicionesBloques& b : nivel.posicioneses)
    if (const Outline* o = At(shapes.bloques, b.tipoDeBloque))
      f(o->Bounds(b.posicionesObjectos.xy(), b.sizeObjectos.xy(), b.rotacionesObjectosZ),
        BlockShape(*o));
  for (const PosicionesEnemigos& e : nivel.posicionesEnemigos)
    if (const Outline* o = At(shapes.enemigos, e.tipoDeEnemigo))
      f(o->Bounds(e.posicionesEnemigos.xy(), {1, 1}, 0), CellShape::kEnemy);
  for (const PosicionesTanques& t : nivel.posicionesTanques)
    f(shapes.tanque.Bounds(t.posicionesTanques.xy(), {1, 1}, t.rotacionTanques), CellShape::kTank);
}

}  // namespace

std::vector<Cell> OccupiedCells(const NivelesSo& nivel, const PieceShapes& shapes) {
  std::vector<Cell> cells;
  const float origin = nivel.posicionHonda.x;
  ForEachPiece(nivel, shapes,
               [&](const Aabb& box, CellShape shape) { AddCells(box, origin, shape, cells); });
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

double SharedCellShare(const std::vector<Cell>& a, const std::vector<Cell>& b) {
  if (a.empty() || b.empty()) return 0;
  size_t shared = 0;
  for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
    if (*i < *j) {
      ++i;
    } else if (*j < *i) {
      ++j;
    } else {
      ++shared;
      ++i;
      ++j;
    }
  }
  return static_cast<double>(shared) / static_cast<double>(std::max(a.size(), b.size()));
}

ClosestPair FindClosestPair(const std::vector<std::vector<Cell>>& levels, double threshold) {
  ClosestPair best;
  for (size_t i = 0; i < levels.size(); ++i)
    for (size_t j = i + 1; j < levels.size(); ++j) {
      const double share = SharedCellShare(levels[i], levels[j]);
      if (share >= threshold) ++best.pairsAtOrAbove;
      if (best.first < 0 || share > best.share) {
        best.first = static_cast<int>(i);
        best.second = static_cast<int>(j);
        best.share = share;
      }
    }
  return best;
}

float TallestShareOfView(const NivelesSo& nivel, const PieceShapes& shapes) {
  const float height = ExtentOf(nivel, shapes).height;
  return nivel.sizeCamera > 0 ? height / (2 * nivel.sizeCamera) : 0;
}

LevelExtent ExtentOf(const NivelesSo& nivel, const PieceShapes& shapes) {
  float top = kGroundTop, x0 = 0, x1 = 0;
  bool any = false;
  ForEachPiece(nivel, shapes, [&](const Aabb& box, CellShape) {
    top = std::max(top, box.y1);
    x0 = any ? std::min(x0, box.x0) : box.x0;
    x1 = any ? std::max(x1, box.x1) : box.x1;
    any = true;
  });
  return {x1 - x0, top - kGroundTop};
}

}  // namespace level_gen
