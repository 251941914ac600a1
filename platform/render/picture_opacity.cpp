#include "platform/render/picture_opacity.h"

#include <SDL.h>

namespace {
bool RowOpaque(const SDL_Surface& s, int y) {
  const Uint32 mask = s.format->Amask;
  const auto* row =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
  for (int x = 0; x < s.w; ++x)
    if ((row[x] & mask) != mask) return false;
  return true;
}
}  // namespace

PictureOpacity OpacityOf(const SDL_Surface* pixels) {
  PictureOpacity o;
  if (pixels == nullptr || pixels->pixels == nullptr || pixels->w <= 0 || pixels->h <= 0) return o;
  if (pixels->format->Amask == 0) return {true, 0, pixels->h};
  // A run-length coded surface cannot be read in place; pictures of the library never are.
  if (pixels->format->BytesPerPixel != 4 || SDL_MUSTLOCK(pixels)) return o;
  int runStart = 0;
  for (int y = 0; y <= pixels->h; ++y) {
    if (y < pixels->h && RowOpaque(*pixels, y)) continue;
    if (y - runStart > o.bottom - o.top) o.top = runStart, o.bottom = y;
    runStart = y + 1;
  }
  o.whole = o.top == 0 && o.bottom == pixels->h;
  return o;
}
