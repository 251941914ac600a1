// Screen: the drawing surface (the window's drawable area, the offscreen surface, or the nominal
// size of a headless run) and the world view inside it. Widgets, pointer positions and
// screenshots use the whole surface; cameras draw into the view, which is the whole surface
// unless the surface is narrower than the minimum aspect, when the view keeps that aspect, full
// width, centred between bars.
#pragma once

#include "platform/core/math.h"

struct Screen {
  // Largest surface the game draws into, whoever asks for it (--window, a recording, a resize):
  // at most kMaxSide pixels a side and kMaxPixels in all (an 8K display), so that a picture of
  // it stays a few hundred megabytes.
  static constexpr int kMaxSide = 8192;
  static constexpr long long kMaxPixels = 8192LL * 4608;

  // The surface in pixels; 1280x720 until a runner sets the real size.
  static int width;
  static int height;
  // The world view: its bottom-left corner in surface pixels (origin bottom-left, y up) and its
  // size in pixels.
  static int viewX;
  static int viewY;
  static int viewWidth;
  static int viewHeight;
  // Narrowest width / height the view is shown at; 0 lets the view follow any shape.
  static float minimumAspect;

  // Whether a pointer position (surface pixels, origin bottom-left) lies on the surface: input
  // anywhere else (past the window's edge) reaches nothing.
  static bool Contains(Vector2 pixel);
  // Whether it lies in the world view: only a press there reaches a collider or moves the
  // camera (the bars around the view hold widgets, never the world).
  static bool InView(Vector2 pixel);

  // Sets the surface size and places the view in it (runners on start and whenever the surface
  // changes; tests for other shapes).
  static void SetSize(int w, int h);
  // Sets the minimum aspect and places the view again (a camera asks for it every frame).
  static void SetMinimumAspect(float aspect);
};
