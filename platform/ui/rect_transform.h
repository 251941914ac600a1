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

class RectTransform;

// One axis of a widget's placement: reads as a float; a write that changes it marks the
// widget's tree for layout.
class LayoutAxis {
 public:
  LayoutAxis(RectTransform* owner, float value) : owner_(owner), value_(value) {}
  LayoutAxis(const LayoutAxis&) = delete;
  LayoutAxis& operator=(const LayoutAxis& other) { return *this = other.value_; }
  LayoutAxis& operator=(float value);
  operator float() const { return value_; }

 private:
  RectTransform* owner_;
  float value_;
};

// A widget's placement vector: reads as a Vector2; x and y read and write on their own.
struct LayoutVector2 {
  LayoutAxis x, y;

  LayoutVector2(RectTransform* owner, Vector2 v) : x(owner, v.x), y(owner, v.y) {}
  LayoutVector2(const LayoutVector2&) = delete;
  LayoutVector2& operator=(const LayoutVector2& other) { return *this = Vector2(other); }
  LayoutVector2& operator=(Vector2 v) {
    x = v.x;
    y = v.y;
    return *this;
  }
  operator Vector2() const { return {x, y}; }
};

class RectTransform : public Component {
 public:
  // Fractions (0..1) of the parent rectangle, bottom-left to top-right.
  LayoutVector2 anchorMin{this, {0.5f, 0.5f}};
  LayoutVector2 anchorMax{this, {0.5f, 0.5f}};
  // Fraction of this rectangle that is its pivot (0,0 bottom-left).
  LayoutVector2 pivot{this, {0.5f, 0.5f}};
  // Pivot offset from the anchor point, canvas units.
  LayoutVector2 anchoredPosition{this, {0, 0}};
  // Size beyond the anchored span (the full size when both anchors coincide), canvas units.
  LayoutVector2 sizeDelta{this, {100, 100}};

  // Sets both anchors at once.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }

  // Results of the last layout (UI::Layout, which pointer handling and drawing run first and
  // which lays out only trees that changed since): the rectangle in its own units relative to
  // the pivot,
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
  friend class LayoutAxis;
  // A placement field changed: this widget's tree is laid out again before its next use.
  void PlacementChanged() const;

  Rect rect_;
  Rect screenRect_;
  Vector2 screenPivot_;
  Vector2 pixelScale_{1, 1};
};
