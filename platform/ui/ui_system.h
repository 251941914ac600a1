// UI: the widget pass. Lays out every canvas, routes the pointer to widgets and draws them
// after the world. A click goes to the topmost interactable widget under the pointer when it
// is released over the same button it was pressed on; the press itself stays visible to world
// pointer handling. Widgets answer wherever their canvas is drawn, which is the whole screen,
// the bars around the world view included; only points on the screen (Screen::Contains) reach
// a widget: a widget reaching past the screen's edge cannot be pressed there.
#pragma once

#include "platform/core/math.h"

class Button;
struct Rect;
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
  // Brings every RectTransform under every active canvas up to date with the current screen
  // size, switched-off widgets included (they are not drawn, but their rectangles never depend
  // on when they were last shown). Only trees that changed since their last layout are laid out
  // again: a change of a widget's anchors, pivot, position, size or scale, of an active flag, a
  // parent, the order of children or the components of an object in the tree, of the canvas scale
  // factor (scaler or screen size) or of the list of canvases and their sorting orders.
  static void Layout();
  // Marks every canvas for a full layout on the next Layout (tests compare it with the
  // incremental one).
  static void MarkAllForLayout();
  // Canvas trees laid out so far in this process (tests and the benchmark).
  static long long canvasesLaidOut();
  // Trees of single widgets placed again so far, in canvases where nothing but the placement
  // or scale of those widgets changed (tests).
  static long long widgetTreesPlaced();
  // Topmost raycast-target graphic under a screen point (lays out first), or nullptr.
  static Graphic* RaycastTop(Vector2 screen);
  // The button a click at that point would reach (skipping hidden and non-interactable
  // buttons, stopped by any other raycast target), or nullptr.
  static Button* ButtonAt(Vector2 screen);
  // Where a finger taps a widget of this screen rectangle: the centre of its part inside the
  // view, or its centre when none of it is (a tap there reaches nothing).
  static Vector2 TapPoint(const Rect& screenRect);
  // True when a raycast target is under the point (the game may ignore world input there).
  static bool IsPointerOverWidget(Vector2 screen);
  // Feeds one frame of pointer state: presses pick a button or slider, releases click. A frame
  // with no press, hold or release does nothing (and lays nothing out).
  static void HandlePointer(const PointerFrame& pointer);
  // Where the pointer state comes from each frame (default: the input layer's primary button);
  // nullptr: no widget input.
  using PointerSource = PointerFrame (*)();
  static void SetPointerSource(PointerSource source);
  // Forgets the pressed widget (scene changes, tests).
  static void ResetPointer();
};

namespace ui_internal {
// A canvas joined or left the live list: sort the list again before the next layout.
void CanvasListChanged();
}  // namespace ui_internal
