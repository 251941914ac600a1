// Text: a one-font label (assets/fonts/DejaVuSans.ttf) drawn inside its RectTransform. The
// picture of the text is made only when the text, the size or the screen scale changes;
// colour changes are free.
#pragma once

#include <string>

#include "platform/graphic.h"

struct SDL_Texture;

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};

class Text : public Graphic {
 public:
  std::string text;
  // Canvas units (the glyph height the font is opened at).
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::kUpperLeft;

  Text() { raycastTarget = false; }
  ~Text() override;

  void Draw(UiContext& context) override;
  // Times the picture of this label has been made (tests and the benchmark).
  int renderCount() const { return renderCount_; }

 private:
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  std::string renderedText_;
  int renderedPixelSize_ = 0;
  unsigned rendererGeneration_ = 0;
  int renderCount_ = 0;
};
