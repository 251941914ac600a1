// UprightLayout: a second arrangement of a canvas for an upright screen (taller than wide),
// switched to and from as the screen turns. It swaps the canvas scaler's reference resolution,
// so an upright screen lays the canvas out 1080 wide instead of shrinking a 1920-wide layout to
// its width, and moves each widget given an upright place (PlaceUpright) to it: anchors, pivot,
// position, size and parent, as far as they differ from the widget as built, which is its wide
// place. An axis of the position that the game slides (play_shared/hud_layout.h) is left to the
// game in both arrangements. Following the screen costs one comparison a frame per canvas.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"

class CanvasScaler;
class RectTransform;
class Transform;

class UprightLayout : public Component {
 public:
  // A widget's place in one arrangement.
  struct Place {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Transform* parent = nullptr;  // nullptr: wherever the game has put it
  };
  struct Entry {
    ObjectHandle widget;
    Place wide, upright;
    bool slidesX = false, slidesY = false;  // the game moves the widget along that axis
  };
  CanvasScaler* scaler = nullptr;
  Vector2 wideReference{1920, 1080}, uprightReference{1080, 1920};
  std::vector<Entry> entries;

  // True for an upright screen.
  static bool Upright();

  void OnEnable() override;
  void LateUpdate() override;
  // Puts the scaler and every widget in the arrangement the screen asks for now.
  void Refresh();
  // An entry was added or changed: everything is put in place again before the next drawing.
  void MarkChanged();

 private:
  void ApplyEntry(size_t i);
  int shown_ = -1;  // 0 wide, 1 upright, -1 not applied (since a change)
};

// What differs in a widget's upright place, told one field at a time:
//   PlaceUpright(*widget).At({0, -220}).Size({900, 100});
class UprightPlace {
 public:
  UprightPlace(UprightLayout* layout, size_t index) : layout_(layout), index_(index) {}
  UprightPlace& At(Vector2 anchoredPosition);
  UprightPlace& Size(Vector2 sizeDelta);
  // Both anchors at `anchor`.
  UprightPlace& Anchor(Vector2 anchor);
  UprightPlace& Pivot(Vector2 pivot);
  // Under another widget (the end of its children) while upright.
  UprightPlace& Under(Transform& parent);
  // The game slides the widget along x (y): that axis keeps whatever the game gave it.
  UprightPlace& SlidesX();
  UprightPlace& SlidesY();

 private:
  UprightPlace& Changed();
  UprightLayout* layout_;  // nullptr: the widget has no upright canvas (nothing is changed)
  size_t index_;
};

// Gives the widget, as built (its wide place), an upright place, the same until told otherwise.
// The widget's canvas must scale upright (ScaleUpright) first.
UprightPlace PlaceUpright(RectTransform& widget);
// The same, with its upright position and size.
void PlaceUpright(RectTransform& widget, Vector2 anchoredPosition, Vector2 sizeDelta);
// Gives the canvas scaler its upright reference resolution (1080 x 1920) and the canvas its
// arrangements.
void ScaleUpright(CanvasScaler& scaler);
