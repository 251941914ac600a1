// Camera: orthographic view of the world. The camera looks at its transform's x/y; the view is
// 2 * orthographicSize world units high and aspect times that wide, drawn into the screen's
// world view (Screen::viewX ...). Screen points are surface pixels, origin bottom-left.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

class Camera : public Component {
 public:
  // Half the view height in world units.
  float orthographicSize = 5.0f;
  // Colour the view is cleared with before drawing.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Narrowest width / height the view was framed for; while this is the main camera, a
  // narrower screen shows the view at this aspect between bars (Screen::minimumAspect).
  // 0: the view takes any shape.
  float minimumAspect = 0;

  Camera();
  ~Camera() override;

  // The main camera: the first enabled camera tagged "MainCamera", else the first enabled one,
  // else nullptr.
  static Camera* main();

  // Width over height of the world view (it follows the screen's shape down to the minimum).
  float aspect() const;
  // Screen pixels (origin bottom-left, y up; z ignored) to a world point (z = 0); points in the
  // bars around the view map beyond its edges.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Screen pixels to viewport coordinates: (0,0) bottom-left of the view, (1,1) top-right.
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  // World point to screen pixels (origin bottom-left, y up).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Pixels per world unit at the current view size.
  float PixelsPerUnit() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  unsigned long long serial_;
};
