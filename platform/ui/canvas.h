// Canvas: the root of a screen-overlay widget tree; its rectangle is the whole screen in
// canvas units. CanvasScaler on the same object sets the canvas scale factor.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

class Graphic;

class Canvas : public Component, private HierarchyObserver {
 public:
  // Canvases are drawn by sortingOrder, then creation order, after the world.
  int sortingOrder = 0;

  Canvas();
  ~Canvas() override;
  // Screen pixels per canvas unit (from the CanvasScaler, 1 without one).
  float scaleFactor() const;
  uint64_t serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

  // What the widget pass (ui_system.cpp) keeps between layouts of this canvas's tree.
  // Room for drawn graphics each canvas is made with.
  static constexpr size_t kGraphicsRoom = 256;
  struct LayoutState {
    std::vector<Graphic*> graphics;  // enabled graphics in draw order, from the last layout
    float scale = 0;                 // the scale factor and screen size it was made for
    int screenWidth = 0, screenHeight = 0;
    int safeInsetsVersion = 0;  // of the screen's safe area (Screen::SafeInsetsVersion)
    int sortingOrder = 0;       // the order the canvas list was sorted by
    bool dirty = true;          // something in the tree changed since
    // Widgets moved, resized or scaled since (and nothing else): only their trees are placed
    // again. Full, or the tree holds another canvas: the whole tree is laid out instead.
    std::array<const Transform*, 8> moved{};
    int movedCount = 0;
    bool holdsCanvas = false;  // another canvas below this one, at the last full layout
  };
  LayoutState& layoutState() { return layout_; }

 private:
  void OnHierarchyChanged() override { layout_.dirty = true; }
  void OnPlacementChanged(const Transform& moved) override;

  uint64_t serial_;
  LayoutState layout_;
};

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { kConstantPixelSize, kScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::kScaleWithScreenSize;
  // The screen size the layout was authored for (pixels).
  Vector2 referenceResolution{800, 600};
  // How a screen of another shape scales the reference (kScaleWithScreenSize):
  //   kMatchWidthOrHeight  by matchWidthOrHeight below;
  //   kExpand              the larger of the two fits, so the whole reference rectangle is
  //                        always on screen and the canvas grows on the longer side.
  enum class ScreenMatchMode { kMatchWidthOrHeight, kExpand };
  ScreenMatchMode screenMatchMode = ScreenMatchMode::kMatchWidthOrHeight;
  // 0: fit the reference width; 1: fit the reference height; between: blended in log space.
  float matchWidthOrHeight = 0;
  // kConstantPixelSize only.
  float scaleFactor = 1;

  // Scale factor for a screen of that size (kScaleWithScreenSize):
  // 2 ^ lerp(log2(w / refW), log2(h / refH), match).
  static float ScaleFor(Vector2 screen, Vector2 reference, float match);
  // Scale factor that keeps the whole reference rectangle on a screen of that size.
  static float ExpandScaleFor(Vector2 screen, Vector2 reference);
  // The factor at the current screen size.
  float CurrentScale() const;

 private:
  // The last factor worked out and what it was worked out from (asked several times a frame,
  // it changes only with the screen or the settings).
  struct Worked {
    bool valid = false;
    ScaleMode mode{};
    ScreenMatchMode match{};
    int width = 0, height = 0;
    Vector2 reference;
    float matchWidthOrHeight = 0, scaleFactor = 0, result = 1;
  };
  float Work() const;
  mutable Worked worked_;
};
