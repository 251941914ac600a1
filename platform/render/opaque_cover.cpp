#include "platform/render/opaque_cover.h"

#include <algorithm>
#include <cmath>

bool OpaqueRowsCover(const SDL_FRect& dst, int rows, const PictureOpacity& opacity, bool flipY,
                     SDL_Rect& cover) {
  if (!opacity.HasOpaqueRows() || rows <= 0 || !(dst.w > 0) || !(dst.h > 0)) return false;
  const float top = static_cast<float>(flipY ? rows - opacity.bottom : opacity.top);
  const float bottom = static_cast<float>(flipY ? rows - opacity.top : opacity.bottom);
  const float texels = static_cast<float>(rows);
  // Where a renderer drawing dst as given puts the rows, and where one drawing it cut to whole
  // pixels (as SDL's software renderer does) puts them: the cover is what both fill.
  const float cutX = std::trunc(dst.x), cutY = std::trunc(dst.y);
  const float cutW = std::trunc(dst.w), cutH = std::trunc(dst.h);
  const float x0 = std::max(dst.x, cutX), x1 = std::min(dst.x + dst.w, cutX + cutW);
  const float y0 = std::max(dst.y + dst.h * top / texels, cutY + cutH * top / texels);
  const float y1 = std::min(dst.y + dst.h * bottom / texels, cutY + cutH * bottom / texels);
  // Beyond what an int holds the picture is off every screen anyway.
  constexpr float kFar = 1 << 24;
  const float left = std::ceil(std::max(x0, -kFar)) + 1, right = std::floor(std::min(x1, kFar)) - 1;
  const float up = std::ceil(std::max(y0, -kFar)) + 1, down = std::floor(std::min(y1, kFar)) - 1;
  if (!(right > left) || !(down > up)) return false;
  cover = {static_cast<int>(left), static_cast<int>(up), static_cast<int>(right - left),
           static_cast<int>(down - up)};
  return true;
}

SDL_Rect Uncovered(const SDL_Rect& open, const SDL_Rect& cover) {
  const int left = open.x, right = open.x + open.w, top = open.y, bottom = open.y + open.h;
  const int cLeft = cover.x, cRight = cover.x + cover.w;
  const int cTop = cover.y, cBottom = cover.y + cover.h;
  if (open.w <= 0 || open.h <= 0) return {open.x, open.y, 0, 0};
  const bool acrossWidth = cLeft <= left && cRight >= right;
  const bool acrossHeight = cTop <= top && cBottom >= bottom;
  if (acrossWidth && acrossHeight) return {open.x, open.y, 0, 0};
  SDL_Rect out = open;
  if (acrossWidth && cTop <= top && cBottom > top) {
    out.y = cBottom;
    out.h = bottom - cBottom;
  } else if (acrossWidth && cBottom >= bottom && cTop < bottom) {
    out.h = cTop - top;
  } else if (acrossHeight && cLeft <= left && cRight > left) {
    out.x = cRight;
    out.w = right - cRight;
  } else if (acrossHeight && cRight >= right && cLeft < right) {
    out.w = cLeft - left;
  }
  return out;
}
