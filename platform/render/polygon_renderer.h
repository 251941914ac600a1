// PolygonRenderer: a filled simple polygon (terrain), given by its outline in local space,
// filled with a tiled picture. The outline is triangulated and cut into texture tiles once when
// it changes, never per frame.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

struct Sprite;

class PolygonRenderer : public Renderer {
 public:
  // Fill picture, repeated every sprite world size (white fill when null).
  const Sprite* sprite = nullptr;
  Color color = Color::white();

  // Outline in local space, either winding; must not cross itself.
  void SetPoints(const std::vector<Vector2>& points);
  const std::vector<Vector2>& points() const { return points_; }
  // Triangles of the fill (local space, three points each) after the last SetPoints.
  const std::vector<Vector2>& triangles() const { return triangles_; }

  void Draw(RenderContext& context) override;

 private:
  void Rebuild();
  std::vector<Vector2> points_;
  std::vector<Vector2> triangles_;  // from the outline
  std::vector<Vector2> tiles_;      // triangles cut at tile borders, local space
  std::vector<Vector2> tileUv_;     // their texture coordinates
  const Sprite* builtFor_ = nullptr;
  bool dirty_ = true;
};
