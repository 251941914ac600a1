// Screen: size of the drawing surface in pixels (the window's drawable area, the offscreen
// surface, or the nominal size of a headless run). Cameras and canvases derive from it.
#pragma once

struct Screen {
  // Pixels; 1280x720 until a runner sets the real size.
  static int width;
  static int height;
  // Sets both (runners on start and on every resize; tests for other shapes).
  static void SetSize(int w, int h);
};
