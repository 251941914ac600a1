// Text labels: one font file opened per pixel size, one texture per label, remade only when
// what it shows changes. The picture is drawn white and tinted, so colour costs nothing.
#include "platform/text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/render_context.h"
#include "platform/render_system.h"

namespace {
// Opened fonts stay in the map, so a pixel size is opened once. After the first failure, sizes not
// already in the map return null without another attempt or log line.
TTF_Font* FontOfSize(int pixels) {
  static std::map<int, TTF_Font*> fonts;
  static bool failed = false;
  if (auto it = fonts.find(pixels); it != fonts.end()) return it->second;
  if (failed) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    LogError("text: %s", TTF_GetError());
    failed = true;
    return nullptr;
  }
  const std::string path = Assets::Path("fonts/DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
  if (font == nullptr) {
    LogError("text: cannot open %s: %s", path.c_str(), TTF_GetError());
    failed = true;
    return nullptr;
  }
  fonts.emplace(pixels, font);
  return font;
}
}  // namespace

Text::~Text() {
  // Destroying a renderer frees its textures, so after a generation change the pointer is stale
  // and must not be freed again.
  if (texture_ != nullptr && rendererGeneration_ == RenderSystem::generation())
    SDL_DestroyTexture(texture_);
}

void Text::Draw(UiContext& ui) {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize * ui.canvasScale)));
  if (rendererGeneration_ != RenderSystem::generation()) {
    texture_ = nullptr;  // freed with its renderer
    rendererGeneration_ = RenderSystem::generation();
    renderedText_.clear();
  }
  // Without a texture, non-empty text is rendered; with one, only a changed text or pixel size
  // causes work. Text that became empty drops its texture.
  if (texture_ == nullptr ? !text.empty()
                          : (text != renderedText_ || pixels != renderedPixelSize_)) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    renderedText_ = text;
    renderedPixelSize_ = pixels;
    if (TTF_Font* font = text.empty() ? nullptr : FontOfSize(pixels)) {
      if (SDL_Surface* s =
              TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        texture_ = SDL_CreateTextureFromSurface(ui.sdl, s);
        texW_ = s->w;
        texH_ = s->h;
        SDL_FreeSurface(s);
        ++renderCount_;
      }
    }
  }
  if (texture_ == nullptr) return;
  const Rect& r = rt->screenRect();
  // Local scale shrinks or grows the picture without re-rendering it.
  const Vector2 ps = rt->pixelScale();
  // The texture was already rendered at canvas scale, so that factor is divided out of ps: at
  // canvas scale 2 and ps.x 3, a 100-pixel texture is drawn 150 wide.
  const float k = ui.canvasScale > 0 ? 1.0f / ui.canvasScale : 1.0f;
  const float w = texW_ * std::abs(ps.x) * k, h = texH_ * std::abs(ps.y) * k;
  // Relies on TextAnchor listing its values row by row, three to a row: kMiddleRight is 5, giving
  // column 2 and row 1.
  const int a = static_cast<int>(alignment);
  const int col = a % 3, row = a / 3;  // row 0 upper .. 2 lower
  const float x = col == 0 ? r.x : (col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w);
  // Here y grows upward and yTop is the picture's top edge: with r.y 100, height 50 and h 20, rows
  // 0 to 2 give 150, 135 and 120.
  const float yTop = row == 0 ? r.y + r.height : (row == 1 ? r.y + (r.height + h) * 0.5f : r.y + h);
  const SDL_FRect dst{x, ui.PixelY(yTop), w, h};
  const SDL_Color c = DrawContext::ToSdl(drawColor());
  SDL_SetTextureColorMod(texture_, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture_, c.a);
  SDL_RenderCopyF(ui.sdl, texture_, nullptr, &dst);
}
