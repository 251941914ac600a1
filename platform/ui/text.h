// Text: a one-font label (assets/fonts/DejaVuSans.ttf) drawn inside its RectTransform. Its
// picture (shared with every label and world text showing the same) changes only when the
// text, the size or the screen scale does; colour changes are free.
#pragma once

#include <string>

#include "platform/render/text_picture.h"
#include "platform/ui/graphic.h"

class Text : public Graphic {
 public:
  std::string text;
  // Canvas units (the glyph height the font is opened at).
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::kUpperLeft;

  Text() { raycastTarget = false; }

  void Draw(UiContext& context) override;
  // Times this label has changed to a new picture (tests and the benchmark).
  int renderCount() const { return renderCount_; }

 private:
  TextPicture picture_;
  int renderCount_ = 0;
};
