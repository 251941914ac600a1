// LineRenderer: a strip through a list of points with a width and colour blended from start to
// end along it.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

struct Sprite;

class LineRenderer : public Renderer {
 public:
  // World units.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  // true: points are world positions; false: they are local to the transform.
  bool useWorldSpace = true;
  // Optional picture stretched along the strip (white when null).
  const Sprite* texture = nullptr;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Resizes the point list (new points at the origin). Grows storage only past its largest
  // size so far.
  void SetPositionCount(int count);
  // Point i; out-of-range indices are reported and ignored.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // Replaces every point.
  void SetPositions(const std::vector<Vector3>& positions);

  void Draw(RenderContext& context) override;

 private:
  std::vector<Vector3> positions_{Vector3{}, Vector3{}};
};
