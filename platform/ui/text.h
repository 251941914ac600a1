// Text: a one-font label (assets/fonts/DejaVuSans.ttf) drawn inside its RectTransform, with an
// optional outline grown around every glyph, on one line or, wrapping, on as many lines as its
// width asks for. Its pictures (shared with every label and world text showing the same) change
// only when the text, the size, the outline, the screen scale or (wrapping) the width does;
// colour changes are free.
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
  // Breaks the text between words into lines that each fit the widget's width, centred on each
  // other and placed as a block by alignment; false: one line, whatever its width.
  bool wrap = false;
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
  // What is drawn: the text, or (wrapping) the text broken into lines for this scale and width;
  // worked out again only when one of them changes.
  const std::string& Shown(float canvasScale);

  TextPicture picture_;
  TextPicture outline_;
  int renderCount_ = 0;
  std::string wrapped_, wrappedFrom_;
  int wrappedPixels_ = 0, wrappedWidth_ = 0;
};
