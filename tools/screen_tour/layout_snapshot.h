// What the widget pass puts on screen, read from the engine's rectangles: every drawn picture,
// text and interactive widget of the active canvases, in draw order, with its screen rectangle,
// and the layout rules every screen of the game must keep.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"

class GameObject;

namespace layout_check {

struct Box {
  enum class Kind { kPicture, kText, kInteractive };
  Kind kind = Kind::kPicture;
  std::string path;  // object names from the canvas down, "Canvas/Hud/Boton pausa"
  Rect rect;         // screen pixels, origin bottom-left; a text's own glyphs
  Rect frame;        // the widget's own rectangle (a text's box)
  // Texts: the picture of the widget the text is on (its parent's image; empty for none), and
  // whether it has an outline (an outlined text is meant to stand over any picture).
  Rect onPicture;
  bool outlined = false;
  float textPixels = 0;  // texts: the em size the glyphs are drawn at, in screen pixels
  // Anchored to both edges of its parent on that axis: a backdrop meant to reach the edge.
  bool stretchedX = false, stretchedY = false;
  bool opaque = false;  // pictures: drawn at least half opaque (a cover hides what is below)
  int order = 0;        // draw order (pictures and texts); interactive boxes take their object's
  const GameObject* object = nullptr;
};

// Lays the widgets out for the current screen and lists them.
std::vector<Box> Snapshot();

// The boxes a player sees: on screen, not empty, and not hidden under a full-screen cover.
std::vector<const Box*> OnScreen(const std::vector<Box>& boxes);

// The rules, each broken one as a line naming the widgets:
//   interactive widgets and texts lie wholly inside the screen (what is parked wholly off it
//   does not count), a text's glyphs fit in its box (nothing is cut or runs over) and a plain
//   text stays on the panel or button it is written on, and every widget keeps `margin` pixels from
//   the edges except on an axis it is stretched over; no two interactive widgets overlap; no text
//   is covered by a widget drawn over it. What a full-screen cover hides (a modal's backdrop) is
//   not on screen.
// `minTextPixels` and `minTapPixels` add: no text drawn at a smaller em size, and no
// interactive widget smaller on its short side (0: not checked).
std::vector<std::string> Problems(const std::vector<Box>& boxes, float margin,
                                  float minTextPixels = 0, float minTapPixels = 0);

}  // namespace layout_check
