// World texts: the fill picture over an optional outline picture of the same string, both
// turned about the anchored point. The outline picture is the fill grown evenly on every
// side, so its pivot is the fill's pivot moved by that margin.
#include "platform/render/world_text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace {
constexpr int kMaxEmTexels = 512;  // bounds the texture of a huge text
}  // namespace

// Scales about the anchor, then turns, then moves. A centred 4 x 2 box at (10, 0) turned 90
// degrees takes its first corner from (-2, -1) to (11, -2).
TextQuad PlaceTextBox(Vector2 size, TextAnchor anchor, Vector2 position, float degrees,
                      Vector2 scale) {
  const Vector2 f = AnchorFraction(anchor);
  const float x0 = -f.x * size.x, y0 = -f.y * size.y;
  const Vector2 local[4] = {
      {x0, y0}, {x0 + size.x, y0}, {x0 + size.x, y0 + size.y}, {x0, y0 + size.y}};
  const float rad = degrees * Mathf::Deg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  TextQuad q;
  for (int i = 0; i < 4; ++i) {
    const float x = local[i].x * scale.x, y = local[i].y * scale.y;
    q.corners[i] = {position.x + x * c - y * s, position.y + x * s + y * c};
  }
  return q;
}

void WorldText::Refresh() {
  if (!(fontSize > 0) || !(pixelsPerUnit > 0)) {
    fill_.Release();
    outline_.Release();
    worldPerTexel_ = 0;
    return;
  }
  const int em =
      std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 1, kMaxEmTexels);
  worldPerTexel_ = fontSize / static_cast<float>(em);
  fill_.Show(text, TextStyle{em, bold, 0});
  const int outline =
      outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth / worldPerTexel_)))
                       : 0;
  if (outline > 0)
    outline_.Show(text, TextStyle{em, bold, outline});
  else
    outline_.Release();
}

Vector2 WorldText::size() {
  Refresh();
  return {static_cast<float>(fill_.width()) * worldPerTexel_,
          static_cast<float>(fill_.height()) * worldPerTexel_};
}

TextQuad WorldText::worldBox() {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  return PlaceTextBox(size(), alignment, t.position().xy(), t.rotation(), s.xy());
}

void WorldText::Draw(RenderContext& rc) {
  Refresh();
  SDL_Texture* fill = fill_.Texture();  // first: making it settles the picture's size
  SDL_Texture* outline = outline_.Texture();
  if (fill == nullptr) return;
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  const Vector2 p = t.position().xy();
  const float toPixelsX = worldPerTexel_ * std::abs(s.x) * rc.ppu;
  const float toPixelsY = worldPerTexel_ * std::abs(s.y) * rc.ppu;
  const bool fx = s.x < 0, fy = s.y < 0;
  const Vector2 f = AnchorFraction(alignment);
  const float w = static_cast<float>(fill_.width()), h = static_cast<float>(fill_.height());
  if (outline != nullptr && outlineColor.a > 0) {
    const float wo = static_cast<float>(outline_.width());
    const float ho = static_cast<float>(outline_.height());
    const Vector2 pivot{(f.x * w + (wo - w) * 0.5f) / wo, (f.y * h + (ho - h) * 0.5f) / ho};
    rc.Picture({outline, nullptr, {}}, p, t.rotation(), wo * toPixelsX, ho * toPixelsY, pivot, fx,
               fy, outlineColor);
  }
  if (color.a > 0)
    rc.Picture({fill, nullptr, {}}, p, t.rotation(), w * toPixelsX, h * toPixelsY, f, fx, fy,
               color);
}
