#include "platform/ui/image.h"

#include "platform/render/render_context.h"
#include "platform/render/sprites.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/rect_transform.h"

void Image::Draw(UiContext& ui) {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const Rect& r = rt->screenRect();
  const Color c = drawColor();
  if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
  const Sprite* picture = sprite != nullptr ? sprite : Sprites::White();
  if (type == Type::kSimple || (fillMethod == FillMethod::kHorizontal && fillAmount >= 1)) {
    const SDL_FRect dst{r.x, ui.PixelY(r.y + r.height), r.width, r.height};
    ui.Copy(ui.Source(picture), DrawContext::ToSdl(c), dst);
    return;
  }
  SDL_Texture* texture = ui.Texture(picture);
  const FillShape shape = BuildFillShape(r, fillMethod, fillOrigin, fillClockwise, fillAmount);
  if (shape.count < 3) return;
  const int base = static_cast<int>(ui.vertices.size());
  for (int i = 0; i < shape.count; ++i)
    ui.Vertex(shape.points[i].x, ui.PixelY(shape.points[i].y), c, shape.uv[i].x, 1 - shape.uv[i].y);
  for (int i = 1; i + 1 < shape.count; ++i) {
    ui.indices.push_back(base);
    ui.indices.push_back(base + i);
    ui.indices.push_back(base + i + 1);
  }
  ui.Flush(texture);
}
