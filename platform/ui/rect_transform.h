// RectTransform: a widget's rectangle, placed inside its parent's rectangle (the canvas for a
// top-level widget). The parent comes from the Transform tree and the scale from the
// Transform's local scale; the position is anchoredPosition, never the Transform's position.
//
// Placement: the anchors mark fractions of the parent's rectangle. The rectangle's size is
// the anchored span plus sizeDelta; its pivot sits at the anchor point picked by the pivot,
// moved by anchoredPosition. Units are canvas units (screen pixels / canvas scale factor).
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

// Axis-aligned rectangle, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

class RectTransform : public Component {
 public:
  // Fractions (0..1) of the parent rectangle, bottom-left to top-right.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  // Fraction of this rectangle that is its pivot (0,0 bottom-left).
  Vector2 pivot{0.5f, 0.5f};
  // Pivot offset from the anchor point, canvas units.
  Vector2 anchoredPosition{0, 0};
  // Size beyond the anchored span (the full size when both anchors coincide), canvas units.
  Vector2 sizeDelta{100, 100};

  // Sets both anchors at once.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }

  // Results of the last layout (UI::Layout, run every frame before input and drawing):
  // the rectangle in its own units relative to the pivot,
  const Rect& rect() const { return rect_; }
  // the rectangle in screen pixels (origin bottom-left, y up), scales applied,
  const Rect& screenRect() const { return screenRect_; }
  // the pivot in screen pixels and the screen pixels per own unit on each axis.
  Vector2 screenPivot() const { return screenPivot_; }
  Vector2 pixelScale() const { return pixelScale_; }

  // Places this rectangle inside a parent rectangle given in the parent's own units relative
  // to its pivot, the parent's screen pivot and pixel scale. Used by the layout pass.
  void Place(const Rect& parentRect, Vector2 parentScreenPivot, Vector2 parentPixelScale);
  // Sets the results directly (a canvas's root rectangle).
  void SetLayout(const Rect& rect, Vector2 screenPivot, Vector2 pixelScale);

 private:
  Rect rect_;
  Rect screenRect_;
  Vector2 screenPivot_;
  Vector2 pixelScale_{1, 1};
};
