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

  // The safe area: the surface less the insets asked for (pixels in from the left, top, right
  // and bottom edges), where a phone's notch, rounded corners and home bar are not. Widgets are
  // laid out inside it; the world view still fills the surface. Each inset is kept between 0
  // and a quarter of its side, whatever was asked (the browser's page passes them).
  static void SetSafeInsets(int left, int top, int right, int bottom);
  // The safe area now, pixels: its bottom-left corner (origin bottom-left) and size.
  static int SafeX();
  static int SafeY();
  static int SafeWidth();
  static int SafeHeight();
  // Whether a pointer position (surface pixels, origin bottom-left) lies in the safe area: only
  // there does it reach a widget.
  static bool InSafeArea(Vector2 pixel);
  // Whether a rectangle (x, y, width, height in surface pixels) lies wholly past the safe area's
  // edge but on the surface: a widget parked there (one waiting to slide in) is neither drawn
  // nor reached, as one past the surface's edge would not be seen.
  static bool ParkedInInsets(float x, float y, float w, float h);
  // Changes each time the insets asked for change (layouts made for others are stale).
  static int SafeInsetsVersion();
};
