// Screen: the drawing surface (the window's drawable area, the offscreen surface, or the nominal
// size of a headless run) and the view inside it that the game draws into. Cameras, canvases and
// pointer positions all use the view; it is the whole surface unless the surface is narrower
// than the minimum aspect, when the view keeps that aspect, full width, centred between bars.
#pragma once

#include "platform/core/math.h"

struct Screen {
  // Largest surface the game draws into, whoever asks for it (--window, a recording, a resize):
  // at most kMaxSide pixels a side and kMaxPixels in all (an 8K display), so that a picture of
  // it stays a few hundred megabytes.
  static constexpr int kMaxSide = 8192;
  static constexpr long long kMaxPixels = 8192LL * 4608;

  // The view in pixels; 1280x720 until a runner sets the real size.
  static int width;
  static int height;
  // The surface in pixels, and the view's top-left corner in it (pixels from the surface's
  // top-left corner, y down, as the window system counts).
  static int surfaceWidth;
  static int surfaceHeight;
  static int viewX;
  static int viewY;
  // Narrowest width / height the view is shown at; 0 lets the view follow any shape.
  static float minimumAspect;

  // Whether a pointer position (view pixels, origin bottom-left) lies in the view: pointer
  // input anywhere else (past the window's edge, in the bars around the view) reaches nothing.
  static bool Contains(Vector2 pixel);

  // Sets the surface size and places the view in it (runners on start and whenever the surface
  // changes; tests for other shapes).
  static void SetSize(int w, int h);
  // Sets the minimum aspect and places the view again (a camera asks for it every frame).
  static void SetMinimumAspect(float aspect);
};
