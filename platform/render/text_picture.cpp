// Text pictures: fonts opened once per (size, weight, outline), shared picture entries
// counted by their holders, textures made lazily for the attached renderer. Entries are few
// (one per distinct string and style on show), so they are found by a linear search, and only
// when a holder changes what it shows.
#include "platform/render/text_picture.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/render_registry.h"

struct TextPictureEntry {
  std::string text;
  TextStyle style;
  int w = 0, h = 0;
  SDL_Texture* texture = nullptr;
  unsigned generation = 0;  // renderer the texture belongs to
  bool tried = false;       // rasterised (or failed to) for that renderer: no retry per frame
  int holders = 0;
};

namespace {
int g_rasterCount = 0;

// Immortal: holders (components) may be destroyed after static destruction starts.
std::vector<TextPictureEntry*>& Entries();

bool InitTtf() {
  static bool failed = false;
  if (failed) return false;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    LogError("text: %s", TTF_GetError());
    failed = true;
    return false;
  }
  return true;
}

std::string FontPath(const std::string& file) {
  return Assets::Path("fonts/" + file);
}

// The font library is only given regular files of a bounded size: a FIFO would block it.
std::string FileProblem(const std::string& path) {
  if (std::string problem = RegularFileProblem(path); !problem.empty()) return problem;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return "cannot be reached (" + ec.message() + ")";
  if (size > TextFonts::kMaxFileBytes) return "is larger than 64 MiB";
  return "";
}

TTF_Font* Open(const char* file, int pixels) {
  const std::string path = FontPath(file);
  if (!FileProblem(path).empty()) return nullptr;
  return TTF_OpenFont(path.c_str(), pixels);
}

TTF_Font* FontFor(TextStyle style) {
  using Key = std::tuple<int, bool, int>;
  static auto* fonts = new std::map<Key, TTF_Font*>();
  // A missing font is reported once per assets folder, not once per string.
  static auto* checkedRoot = new std::string();
  static bool regularFailed = false, boldMissing = false;
  const Key key{style.pixels, style.bold, style.outline};
  if (auto it = fonts->find(key); it != fonts->end()) return it->second;
  if (*checkedRoot != Assets::Root()) {
    *checkedRoot = Assets::Root();
    regularFailed = boldMissing = false;
  }
  if (regularFailed || !InitTtf()) return nullptr;
  TTF_Font* font = nullptr;
  if (style.bold && !boldMissing) {
    font = Open("DejaVuSans-Bold.ttf", style.pixels);
    if (font == nullptr) {
      LogWarning("text: no DejaVuSans-Bold.ttf, bold is synthesised");
      boldMissing = true;
    }
  }
  if (font == nullptr) {
    font = Open("DejaVuSans.ttf", style.pixels);
    if (font == nullptr) {
      LogError("text: cannot open %s: %s", Assets::Path("fonts/DejaVuSans.ttf").c_str(),
               TTF_GetError());
      regularFailed = true;
      return nullptr;
    }
    if (style.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  if (style.outline > 0) TTF_SetFontOutline(font, style.outline);
  fonts->emplace(key, font);
  return font;
}

// Opens fonts/<file> at a size for a check, or gives the reason it cannot be.
TTF_Font* OpenForCheck(const std::string& file, std::string& problem) {
  problem = FileProblem(FontPath(file));
  if (!problem.empty()) return nullptr;
  if (!InitTtf()) {
    problem = "cannot be opened (the font library does not start)";
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(FontPath(file).c_str(), 32);
  if (font == nullptr) problem = "cannot be opened (" + std::string(TTF_GetError()) + ")";
  return font;
}

// Distance between the tops of two lines in style: the plain font's, with or without outline.
int LineSkip(TextStyle style) {
  style.outline = 0;
  TTF_Font* plain = FontFor(style);
  return plain ? TTF_FontLineSkip(plain) : 0;
}

// Calls visit(line) for each line of text (split at '\n'; a last empty line counts too).
template <class Visit>
void ForEachLine(const std::string& text, Visit visit) {
  size_t from = 0;
  for (;;) {
    const size_t end = text.find('\n', from);
    visit(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) return;
    from = end + 1;
  }
}

// The size of text's picture in font: one line as the font measures it; several, the widest
// by the first's top to the last's bottom. False when the font cannot measure it.
bool Measure(TTF_Font* font, TextStyle style, const std::string& text, int& w, int& h) {
  if (text.find('\n') == std::string::npos) return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0;
  w = 0;
  int lines = 0, lineH = 0;
  bool ok = true;
  ForEachLine(text, [&](const std::string& line) {
    int lw = 0, lh = 0;
    ok = ok && TTF_SizeUTF8(font, line.c_str(), &lw, &lh) == 0;
    w = std::max(w, lw);
    lineH = std::max(lineH, lh);
    ++lines;
  });
  h = (lines - 1) * LineSkip(style) + lineH;
  return ok;
}

// Each line rasterised on its own and laid into one picture, centred, one line skip apart. The
// glyphs are white, so where lines overlap (an outline's) the stronger alpha is kept.
SDL_Surface* RenderLines(TTF_Font* font, TextStyle style, const std::string& text, int w, int h) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  SDL_FillRect(out, nullptr, 0x00FFFFFF);
  const int skip = LineSkip(style);
  int top = 0;
  ForEachLine(text, [&](const std::string& line) {
    SDL_Surface* raw =
        line.empty() ? nullptr
                     : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (s != nullptr) {
      const int left = (w - s->w) / 2;
      for (int y = 0; y < s->h && top + y < h; ++y) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        auto* to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + (top + y) * out->pitch);
        for (int x = 0; x < s->w; ++x) {
          const int at = left + x;
          if (at < 0 || at >= w) continue;
          const Uint32 alpha = from[x] >> 24;
          if (alpha > (to[at] >> 24)) to[at] = (alpha << 24) | 0x00FFFFFFu;
        }
      }
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    top += skip;
  });
  return out;
}

void DestroyTexture(TextPictureEntry& e) {
  // A texture of an older renderer died with it.
  if (e.texture != nullptr && e.generation == render_registry::TargetGeneration() &&
      render_registry::Target() != nullptr)
    SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
  e.tried = false;
}

std::vector<TextPictureEntry*>& Entries() {
  static auto* entries = new std::vector<TextPictureEntry*>();
  return *entries;
}
}  // namespace

std::string TextFonts::OpenProblem(const std::string& file) {
  std::string problem;
  if (TTF_Font* font = OpenForCheck(file, problem)) TTF_CloseFont(font);
  return problem;
}

std::string TextFonts::DrawProblem(const std::string& file) {
  std::string problem;
  TTF_Font* font = OpenForCheck(file, problem);
  if (font == nullptr) return problem;
  // Letters, digits and the signs the tables write.
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Resortera 0123456789 ñáéíóú ★ ¿?",
                                             SDL_Color{255, 255, 255, 255});
  if (line == nullptr)
    problem = "cannot be decoded into a line of text (" + std::string(TTF_GetError()) + ")";
  SDL_FreeSurface(line);
  TTF_CloseFont(font);
  return problem;
}

Vector2 AnchorFraction(TextAnchor anchor) {
  const int a = static_cast<int>(anchor);
  const int col = a % 3, row = a / 3;  // row 0 upper .. 2 lower
  return {static_cast<float>(col) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

TextPicture::~TextPicture() {
  Release();
}

bool TextPicture::Shows(const std::string& text, TextStyle style) const {
  if (entry_ == nullptr) return text.empty();
  return entry_->style == style && entry_->text == text;
}

void TextPicture::Release() {
  if (entry_ == nullptr) return;
  TextPictureEntry* e = entry_;
  entry_ = nullptr;
  if (--e->holders > 0) return;
  DestroyTexture(*e);
  std::erase(Entries(), e);
  delete e;
}

bool TextPicture::Show(const std::string& text, TextStyle style) {
  if (Shows(text, style)) return false;
  const bool wasShowing = entry_ != nullptr;
  Release();
  if (text.empty()) return wasShowing;
  style.pixels = std::max(1, style.pixels);
  style.outline = std::max(0, style.outline);
  auto& entries = Entries();
  auto it = std::find_if(entries.begin(), entries.end(), [&](const TextPictureEntry* e) {
    return e->style == style && e->text == text;
  });
  if (it != entries.end()) {
    entry_ = *it;
  } else {
    TTF_Font* font = FontFor(style);
    int w = 0, h = 0;
    if (font == nullptr || !Measure(font, style, text, w, h) || w <= 0 || h <= 0) return wasShowing;
    entry_ = new TextPictureEntry{text, style, w, h};
    entries.push_back(entry_);
  }
  ++entry_->holders;
  return true;
}

int TextPicture::width() const {
  return entry_ ? entry_->w : 0;
}
int TextPicture::height() const {
  return entry_ ? entry_->h : 0;
}

SDL_Texture* TextPicture::Texture() {
  SDL_Renderer* renderer = render_registry::Target();
  if (entry_ == nullptr || renderer == nullptr) return nullptr;
  TextPictureEntry& e = *entry_;
  if (e.tried && e.generation == render_registry::TargetGeneration()) return e.texture;
  e.texture = nullptr;
  e.generation = render_registry::TargetGeneration();
  e.tried = true;
  TTF_Font* font = FontFor(e.style);
  if (font == nullptr) return nullptr;
  SDL_Surface* s = e.text.find('\n') == std::string::npos
                       ? TTF_RenderUTF8_Blended(font, e.text.c_str(), SDL_Color{255, 255, 255, 255})
                       : RenderLines(font, e.style, e.text, e.w, e.h);
  if (s == nullptr) return nullptr;
  e.texture = SDL_CreateTextureFromSurface(renderer, s);
  // The drawn size is the rasterised one, should the measurement have differed.
  e.w = s->w;
  e.h = s->h;
  SDL_FreeSurface(s);
  if (e.texture != nullptr) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // Pictures are drawn scaled (world texts always): filtered, glyph edges stay smooth.
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  ++g_rasterCount;
  return e.texture;
}

std::string TextPicture::Wrapped(const std::string& text, TextStyle style, int maxWidth) {
  style.pixels = std::max(1, style.pixels);
  TTF_Font* font = FontFor(style);
  if (font == nullptr) return text;
  auto fits = [&](const std::string& line) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 && w <= maxWidth;
  };
  std::string out;
  bool firstLine = true;
  ForEachLine(text, [&](const std::string& given) {
    if (!firstLine) out += '\n';
    firstLine = false;
    std::string line;
    size_t from = 0;
    while (from <= given.size()) {
      size_t end = given.find(' ', from);
      if (end == std::string::npos) end = given.size();
      const std::string word = given.substr(from, end - from);
      from = end + 1;
      if (line.empty()) {
        line = word;
      } else if (fits(line + ' ' + word)) {
        line += ' ' + word;
      } else {
        out += line + '\n';
        line = word;
      }
    }
    out += line;
  });
  return out;
}

int TextPicture::rasterCount() {
  return g_rasterCount;
}

void TextPicture::DropTextures() {
  for (TextPictureEntry* e : Entries()) DestroyTexture(*e);
}
