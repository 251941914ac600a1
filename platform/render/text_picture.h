// TextPicture: the one place text is rasterised, for widget labels and world texts alike.
// A picture is white glyphs on a clear background, drawn tinted, so colour changes cost
// nothing. Pictures are shared: every holder of the same string in the same style points at
// one entry, measured as soon as it is asked for (no screen needed) and turned into a texture
// on the first draw. Fonts are opened once per style from assets/fonts. A string with line
// breaks ('\n') makes a picture of several lines, centred on each other, one line height
// apart (the plain font's, so that an outline picture's lines lie under the plain one's).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/math.h"

struct SDL_Texture;
struct TextPictureEntry;  // internal to text_picture.cpp

// Which point of the text's box sits on its anchor (a widget's rectangle, a world position).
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

// The anchored point as fractions of the box: x 0 left .. 1 right, y 0 bottom .. 1 top.
Vector2 AnchorFraction(TextAnchor anchor);

struct TextStyle {
  int pixels = 14;    // em size the font is opened at, in texels
  bool bold = false;  // DejaVuSans-Bold.ttf (synthetic bold when the file is missing)
  int outline = 0;    // texels of outline grown around every glyph; 0: the plain glyphs
  bool operator==(const TextStyle&) const = default;
};

// The fonts text is written with, by file name under assets/fonts ("DejaVuSans.ttf").
struct TextFonts {
  // Largest font file opened (bytes).
  static constexpr uintmax_t kMaxFileBytes = 64u << 20;
  // Why fonts/<file> cannot be used: "" when it opens; else the reason, to read after the
  // file's name: "is not there", "is a FIFO, not a file", "is larger than 64 MiB",
  // "cannot be opened (<the font library's reason>)". Nothing but a regular file is opened.
  static std::string OpenProblem(const std::string& file);
  // Why a line of text cannot be drawn with it: "" when it can, else "cannot be decoded into
  // a line of text (<reason>)" (or OpenProblem's answer). For the content checker.
  static std::string DrawProblem(const std::string& file);
};

class TextPicture {
 public:
  TextPicture() = default;
  ~TextPicture();
  TextPicture(const TextPicture&) = delete;
  TextPicture& operator=(const TextPicture&) = delete;

  // Shows text in style from now on; true when that changes what this holder shows. Empty
  // text, or a font that cannot be opened, shows nothing. Allocates only on a change.
  bool Show(const std::string& text, TextStyle style);
  // True when this holder already shows text in style (no allocation).
  bool Shows(const std::string& text, TextStyle style) const;
  // Shows nothing; the shared entry goes with its last holder.
  void Release();
  // Picture size in texels: the widest line's advance width by the lines' height, grown by
  // the outline on every side; 0 x 0 when showing nothing.
  int width() const;
  int height() const;

  // The text with its spaces between words turned into line breaks where needed so that no
  // line is wider than maxWidth texels in style; a word wider than that keeps a line of its
  // own, and breaks already there stay. The text as it is when no font can be opened.
  static std::string Wrapped(const std::string& text, TextStyle style, int maxWidth);
  // The texture for the attached renderer, made on first use; nullptr without a screen or
  // when showing nothing.
  SDL_Texture* Texture();

  // Pictures rasterised so far, over all holders (tests, the benchmark).
  static int rasterCount();
  // Destroys every texture while their renderer is still alive (it is being detached); the
  // pictures are made again on demand for the next one.
  static void DropTextures();

 private:
  TextPictureEntry* entry_ = nullptr;
};
