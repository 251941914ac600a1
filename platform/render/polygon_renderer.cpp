// Terrain fill: ear-clipping triangulation of the outline, then each triangle cut along the
// texture's tile grid so every piece maps into one copy of the picture (SDL geometry cannot
// repeat a texture). Done when the outline or the sprite changes.
#include "platform/render/polygon_renderer.h"
#include "platform/scene/game_object.h"

#include <cmath>

#include "platform/render/render_context.h"
#include "platform/render/sprite.h"
#include "platform/scene/transform.h"

namespace {
// Twice the signed area of triangle o, a, b, positive when counter-clockwise: (0,0), (1,0), (0,1)
// gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

void Triangulate(const std::vector<Vector2>& in, std::vector<Vector2>& out) {
  out.clear();
  const int n = static_cast<int>(in.size());
  if (n < 3) return;
  float area = 0;
  for (int i = 0; i < n; ++i) area += Cross({0, 0}, in[i], in[(i + 1) % n]);
  std::vector<int> idx(static_cast<size_t>(n));
  // The sign of the summed area gives the winding. A clockwise outline is read backwards, because
  // the ear tests below expect convex corners to have a positive Cross.
  for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise
  int guard = 0;
  while (idx.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    const int m = static_cast<int>(idx.size());
    for (int i = 0; i < m; ++i) {
      const Vector2 a = in[idx[(i + m - 1) % m]], b = in[idx[i]], c = in[idx[(i + 1) % m]];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      for (int j = 0; j < m && empty; ++j) {
        const int k = idx[j];
        // The ear's own corners lie on its edges and would otherwise block it.
        if (k == idx[(i + m - 1) % m] || k == idx[i] || k == idx[(i + 1) % m]) continue;
        empty = !InTriangle(in[k], a, b, c);
      }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-crossing outline: keep what was found
  }
  if (idx.size() == 3) out.insert(out.end(), {in[idx[0]], in[idx[1]], in[idx[2]]});
}

// Clips a convex polygon to the half plane where axis (0 x, 1 y) compared with v has sign s.
int ClipHalf(const Vector2* in, int n, Vector2* out, int axis, float v, float s) {
  // Walks the edges, keeping corners on the wanted side and adding a point where an edge crosses
  // the line. A convex input gains at most one point per cut.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Vector2 a = in[i], b = in[(i + 1) % n];
    const float da = s * ((axis ? a.y : a.x) - v), db = s * ((axis ? b.y : b.x) - v);
    if (da >= 0) out[m++] = a;
    if ((da >= 0) != (db >= 0)) {
      // The ends lie on different sides, so the divisor is not zero: da 1 and db -3 give t 0.25.
      const float t = da / (da - db);
      out[m++] = a + (b - a) * t;
    }
  }
  return m;
}
}  // namespace

void PolygonRenderer::SetPoints(const std::vector<Vector2>& points) {
  points_ = points;
  Triangulate(points_, triangles_);
  dirty_ = true;
}

void PolygonRenderer::Rebuild() {
  tiles_.clear();
  tileUv_.clear();
  // Recorded before the size check below, so a sprite without area doesn't cause a rebuild every
  // frame.
  builtFor_ = sprite;
  dirty_ = false;
  const Vector2 tile = sprite ? sprite->worldSize() : Vector2{1e6f, 1e6f};
  if (tile.x <= 0 || tile.y <= 0) return;
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const Vector2* tri = &triangles_[t];
    float minX = tri[0].x, maxX = minX, minY = tri[0].y, maxY = minY;
    for (int k = 1; k < 3; ++k) {
      minX = std::min(minX, tri[k].x), maxX = std::max(maxX, tri[k].x);
      minY = std::min(minY, tri[k].y), maxY = std::max(maxY, tri[k].y);
    }
    // Floor keeps negative coordinates in the right cell: minX -0.5 with tile width 2 starts at
    // cell -1, covering -2 to 0.
    for (float gx = std::floor(minX / tile.x); gx * tile.x < maxX; gx += 1) {
      for (float gy = std::floor(minY / tile.y); gy * tile.y < maxY; gy += 1) {
        // Four cuts turn 3 corners into at most 7, which fits.
        Vector2 a[9], b[9];
        int n = ClipHalf(tri, 3, a, 0, gx * tile.x, 1);
        n = ClipHalf(a, n, b, 0, (gx + 1) * tile.x, -1);
        n = ClipHalf(b, n, a, 1, gy * tile.y, 1);
        n = ClipHalf(a, n, b, 1, (gy + 1) * tile.y, -1);
        // Splits the convex piece into a fan from b[0]; fewer than three points add nothing.
        for (int k = 1; k + 1 < n; ++k) {
          for (Vector2 p : {b[0], b[k], b[k + 1]}) {
            tiles_.push_back(p);
            // Coordinates become fractions of the cell, with v flipped: tile height 2, y 2.5 and
            // gy 1 give v 0.75.
            tileUv_.push_back({p.x / tile.x - gx, 1 - (p.y / tile.y - gy)});
          }
        }
      }
    }
  }
}

void PolygonRenderer::Draw(RenderContext& rc) {
  if (dirty_ || builtFor_ != sprite) Rebuild();
  if (tiles_.empty() || color.a <= 0) return;
  const Transform& t = transform();
  for (size_t i = 0; i < tiles_.size(); ++i) {
    const Vector3 w = t.TransformPoint(Vector3(tiles_[i]));
    rc.Vertex(rc.PixelX(w.x), rc.PixelY(w.y), color, tileUv_[i].x, tileUv_[i].y);
    // Indices start at 0, so the scratch buffers must be empty on entry; Flush clears them
    // afterwards.
    rc.indices.push_back(static_cast<int>(i));
  }
  rc.Flush(sprite ? rc.Texture(sprite) : nullptr);
}
