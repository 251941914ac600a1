// The visible part of a partly filled image, as a triangle fan in the image's rectangle
// (the renderer draws it as a triangle fan; tests check which points are covered).
#pragma once

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

struct FillShape {
  static constexpr int kMaxPoints = 12;
  Vector2 points[kMaxPoints];
  // Same points as fractions of the rectangle (texture coordinates, y up).
  Vector2 uv[kMaxPoints];
  int count = 0;  // 0: nothing visible
};

// Builds the visible polygon of rect for the given fill (amount clamped to 0..1). For a
// radial fill the points after the first (the centre) run along the sweep.
FillShape BuildFillShape(const Rect& rect, Image::FillMethod method, int origin, bool clockwise,
                         float amount);
// True if p lies inside the shape (edges included).
bool FillShapeContains(const FillShape& shape, Vector2 p);
