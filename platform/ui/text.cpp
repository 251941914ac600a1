// Text labels: the label's picture (text_picture.h) placed in its rectangle and tinted.
#include "platform/ui/text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/render_context.h"
#include "platform/ui/rect_transform.h"

void Text::Draw(UiContext& ui) {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize * ui.canvasScale)));
  if (picture_.Show(text, TextStyle{pixels, false, 0}) && !text.empty()) ++renderCount_;
  SDL_Texture* texture = picture_.Texture();
  if (texture == nullptr) return;
  const Rect& r = rt->screenRect();
  // Local scale shrinks or grows the picture without re-rendering it.
  const Vector2 ps = rt->pixelScale();
  const float k = ui.canvasScale > 0 ? 1.0f / ui.canvasScale : 1.0f;
  const float w = picture_.width() * std::abs(ps.x) * k;
  const float h = picture_.height() * std::abs(ps.y) * k;
  const Vector2 f = AnchorFraction(alignment);
  const float x = r.x + (r.width - w) * f.x;
  const float yTop = r.y + (r.height - h) * f.y + h;
  const SDL_FRect dst{x, ui.PixelY(yTop), w, h};
  const SDL_Color c = DrawContext::ToSdl(drawColor());
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_RenderCopyF(ui.sdl, texture, nullptr, &dst);
}
