// Text labels: the label's picture (text_picture.h) placed in its rectangle and tinted, over
// its outline picture when it has one.
#include "platform/ui/text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/render_context.h"
#include "platform/ui/rect_transform.h"

namespace {
int Texels(float canvasUnits, float canvasScale) {
  // At least one texel, however small the scale; 14 units at scale 1.5 give 21.
  return std::max(1, static_cast<int>(std::lround(canvasUnits * canvasScale)));
}

void Blit(UiContext& ui, SDL_Texture* texture, const Rect& r, Color color) {
  const SDL_FRect dst{r.x, ui.PixelY(r.y + r.height), r.width, r.height};
  ui.Copy({texture, nullptr, {}}, DrawContext::ToSdl(color), dst);
}
}  // namespace

const std::string& Text::Shown(float canvasScale) {
  const RectTransform* rt = rectTransform();
  if (!wrap || rt == nullptr) return text;
  const int pixels = Texels(static_cast<float>(fontSize), canvasScale);
  // The widget's width in the picture's texels (local scale shrinks or grows the picture).
  const float scale = std::abs(rt->pixelScale().x);
  const int width = scale > 0 ? static_cast<int>(rt->screenRect().width / scale * canvasScale) : 0;
  if (text != wrappedFrom_ || pixels != wrappedPixels_ || width != wrappedWidth_) {
    wrappedFrom_ = text;
    wrappedPixels_ = pixels;
    wrappedWidth_ = width;
    wrapped_ = TextPicture::Wrapped(text, TextStyle{pixels, false, 0}, width);
  }
  return wrapped_;
}

Rect Text::ScreenTextRect(float canvasScale) {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return {};
  const std::string& shown = Shown(canvasScale);
  if (picture_.Show(shown,
                    TextStyle{Texels(static_cast<float>(fontSize), canvasScale), false, 0}) &&
      !shown.empty())
    ++renderCount_;
  if (picture_.width() == 0) return {};
  const Rect& r = rt->screenRect();
  // Local scale shrinks or grows the picture without re-rendering it.
  const Vector2 ps = rt->pixelScale();
  const float k = canvasScale > 0 ? 1.0f / canvasScale : 1.0f;
  const float w = static_cast<float>(picture_.width()) * std::abs(ps.x) * k;
  const float h = static_cast<float>(picture_.height()) * std::abs(ps.y) * k;
  const Vector2 f = AnchorFraction(alignment);
  return {r.x + (r.width - w) * f.x, r.y + (r.height - h) * f.y, w, h};
}

void Text::Draw(UiContext& ui) {
  const Rect glyphs = ScreenTextRect(ui.canvasScale);
  SDL_Texture* texture = picture_.Texture();
  if (texture == nullptr) return;
  if (outlineWidth > 0 && outlineColor.a > 0) {
    const int grow = Texels(static_cast<float>(outlineWidth), ui.canvasScale);
    outline_.Show(Shown(ui.canvasScale),
                  TextStyle{Texels(static_cast<float>(fontSize), ui.canvasScale), false, grow});
    if (SDL_Texture* outline = outline_.Texture()) {
      // The outline picture is the fill grown evenly on every side.
      const float sx = glyphs.width / static_cast<float>(picture_.width());
      const float sy = glyphs.height / static_cast<float>(picture_.height());
      const float dx = static_cast<float>(outline_.width() - picture_.width()) * 0.5f * sx;
      const float dy = static_cast<float>(outline_.height() - picture_.height()) * 0.5f * sy;
      Color c = outlineColor;
      c.a *= drawColor().a;
      Blit(ui, outline,
           {glyphs.x - dx, glyphs.y - dy, glyphs.width + 2 * dx, glyphs.height + 2 * dy}, c);
    }
  } else {
    outline_.Release();
  }
  Blit(ui, texture, glyphs, drawColor());
}
