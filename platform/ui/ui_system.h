// UI: the widget pass. Lays out every canvas, routes the pointer to widgets and draws them
// after the world. A click goes to the topmost interactable widget under the pointer when it
// is released over the same button it was pressed on; the press itself stays visible to world
// pointer handling.
#pragma once

#include "platform/core/math.h"

class Button;
class Graphic;
class Slider;

// Pointer state of one frame, in screen pixels (origin bottom-left, y up).
struct PointerFrame {
  bool pressed = false;   // went down this frame
  bool held = false;      // is down
  bool released = false;  // went up this frame
  Vector2 position;
};

struct UI {
  // Recomputes every RectTransform under every active canvas for the current screen size.
  static void Layout();
  // Topmost raycast-target graphic under a screen point (lays out first), or nullptr.
  static Graphic* RaycastTop(Vector2 screen);
  // The button a click at that point would reach (skipping hidden and non-interactable
  // buttons, stopped by any other raycast target), or nullptr.
  static Button* ButtonAt(Vector2 screen);
  // True when a raycast target is under the point (the game may ignore world input there).
  static bool IsPointerOverWidget(Vector2 screen);
  // Feeds one frame of pointer state: presses pick a button or slider, releases click.
  static void HandlePointer(const PointerFrame& pointer);
  // Where the pointer state comes from each frame (default: the input layer's primary button);
  // nullptr: no widget input.
  using PointerSource = PointerFrame (*)();
  static void SetPointerSource(PointerSource source);
  // Forgets the pressed widget (scene changes, tests).
  static void ResetPointer();
};
