// Contact sheet built with SDL surfaces; only used to look at the output.
#include "tools/asset_gen/sheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace asset_gen {

bool MakeContactSheet(const std::vector<std::string>& files, int cell, const std::string& out) {
  int n = static_cast<int>(files.size());
  if (n == 0) return false;
  int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(n * 1.6))));
  int rows = (n + cols - 1) / cols;
  SDL_Surface* sheet =
      SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return false;
  for (int y = 0; y < sheet->h; ++y) {
    for (int x = 0; x < sheet->w; ++x) {
      bool dark = ((x / 16) + (y / 16)) % 2;
      Uint32 c = dark ? SDL_MapRGBA(sheet->format, 150, 160, 175, 255)
                      : SDL_MapRGBA(sheet->format, 185, 195, 210, 255);
      static_cast<Uint32*>(sheet->pixels)[y * sheet->pitch / 4 + x] = c;
    }
  }
  for (int i = 0; i < n; ++i) {
    SDL_Surface* img = IMG_Load(files[i].c_str());
    if (!img) continue;
    SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
    float k = std::min(1.0f, std::min(static_cast<float>(cell - 8) / img->w,
                                      static_cast<float>(cell - 8) / img->h));
    int w = std::max(1, static_cast<int>(img->w * k)),
        h = std::max(1, static_cast<int>(img->h * k));
    SDL_Rect dst{(i % cols) * cell + (cell - w) / 2, (i / cols) * cell + (cell - h) / 2, w, h};
    SDL_BlitScaled(img, nullptr, sheet, &dst);
    SDL_FreeSurface(img);
  }
  bool ok = IMG_SavePNG(sheet, out.c_str()) == 0;
  SDL_FreeSurface(sheet);
  return ok;
}

}  // namespace asset_gen
