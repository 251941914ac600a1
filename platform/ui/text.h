// Text: a one-font label (assets/fonts/DejaVuSans.ttf) drawn inside its RectTransform, with an
// optional outline grown around every glyph. Its pictures (shared with every label and world
// text showing the same) change only when the text, the size, the outline or the screen scale
// does; colour changes are free.
#pragma once

#include <string>

#include "platform/render/text_picture.h"
#include "platform/ui/graphic.h"

struct Rect;

class Text : public Graphic {
 public:
  std::string text;
  // Canvas units (the glyph height the font is opened at).
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  // Canvas units of outline around the glyphs, drawn under them in outlineColor; 0: none.
  int outlineWidth = 0;
  Color outlineColor{0.17f, 0.11f, 0.2f, 1};

  Text() { raycastTarget = false; }

  void Draw(UiContext& context) override;
  // Where the glyphs land on screen (pixels, origin bottom-left; the outline not included) for
  // a canvas of that scale (screen pixels per canvas unit), as of the last layout. Empty for
  // empty text or a font that cannot be opened.
  Rect ScreenTextRect(float canvasScale);
  // Times this label has changed to a new picture (tests and the benchmark).
  int renderCount() const { return renderCount_; }

 private:
  TextPicture picture_;
  TextPicture outline_;
  int renderCount_ = 0;
};
