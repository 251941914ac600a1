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
    float k = std::min(1.0f, std::min(static_cast<float>(cell - 8) / static_cast<float>(img->w),
                                      static_cast<float>(cell - 8) / static_cast<float>(img->h)));
    int w = std::max(1, static_cast<int>(static_cast<float>(img->w) * k)),
        h = std::max(1, static_cast<int>(static_cast<float>(img->h) * k));
    SDL_Rect dst{(i % cols) * cell + (cell - w) / 2, (i / cols) * cell + (cell - h) / 2, w, h};
    SDL_BlitScaled(img, nullptr, sheet, &dst);
    SDL_FreeSurface(img);
  }
  bool ok = IMG_SavePNG(sheet, out.c_str()) == 0;
  SDL_FreeSurface(sheet);
  return ok;
}

}  // namespace asset_gen

namespace asset_gen {

namespace {

// Draws sprite `name` centred at world (x, y) (y up, origin at the picture's centre).
void Place(SDL_Surface* dst, const std::string& dir, const std::string& name, float x, float y,
           float ppu, float scale = 1.0f) {
  SDL_Surface* img = IMG_Load((dir + "/sprites/" + name + ".png").c_str());
  if (!img) return;
  SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
  const float k = 40.0f / ppu * scale;
  int w = static_cast<int>(static_cast<float>(img->w) * k),
      h = static_cast<int>(static_cast<float>(img->h) * k);
  SDL_Rect r{static_cast<int>(static_cast<float>(dst->w / 2) + x * 40 - static_cast<float>(w / 2)),
             static_cast<int>(static_cast<float>(dst->h / 2) - y * 40 - static_cast<float>(h / 2)),
             w, h};
  SDL_BlitScaled(img, nullptr, dst, &r);
  SDL_FreeSurface(img);
}

}  // namespace

bool MakeMockScene(const std::string& dir, int world, const std::string& out) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1600, 800, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  std::string n = std::to_string(world);
  Place(s, dir, "backgrounds/world" + n, 0, 0, 20, 0.5f);
  Place(s, dir, "grounds/world" + n, 0, -9, 20, 0.5f);
  Place(s, dir, "slingshot/fork", -14, -5.2f, 100);
  Place(s, dir, "characters/kind0_rest", -14, -4.2f, 50, 0.55f);
  const char* kinds[5] = {"kind1_rest", "kind2_rest", "kind3_rest", "kind4_flight", "kind5_hit"};
  for (int i = 0; i < 5; ++i)
    Place(s, dir, std::string("characters/") + kinds[i], -17.0f - static_cast<float>(i) * 0.8f,
          -6.1f, 50, 0.55f);
  for (int i = 0; i < 3; ++i)
    Place(s, dir, "slingshot/dot", -12.5f + static_cast<float>(i) * 1.2f,
          -3.6f + static_cast<float>(i) * 0.25f - static_cast<float>(i * i) * 0.05f, 100);
  Place(s, dir, "blocks/stone_box", 6, -6, 100);
  Place(s, dir, "blocks/stone_box", 10, -6, 100);
  Place(s, dir, "blocks/wood_plank", 8, -5.25f, 100);
  Place(s, dir, "blocks/wood_box", 6.5f, -4.5f, 100);
  Place(s, dir, "blocks/glass_box", 9.5f, -4.5f, 100);
  Place(s, dir, "blocks/wood_plank", 8, -3.75f, 100);
  Place(s, dir, "blocks/ice_ball", 8, -3, 100);
  Place(s, dir, "blocks/stone_triangle", 11, -6, 100);
  Place(s, dir, "enemies/medium", 8, -6, 100);
  Place(s, dir, "enemies/small", 8, -4.65f, 100);
  Place(s, dir, "enemies/helmet", 13, -6, 100);
  Place(s, dir, "enemies/large", 16, -5.85f, 100);
  Place(s, dir, "tank/tank", 3.5f, -5.9f, 100);
  Place(s, dir, "tank/explosion_3", 1.5f, -3.5f, 100);
  Place(s, dir, "decor/rock", -4, -6.1f, 100);
  Place(s, dir, "decor/sign", -7, -5.9f, 100);
  Place(s, dir, "decor/barrel", 18.5f, -6, 100);
  Place(s, dir, "decor/crate", 4.8f, -6, 100);
  bool ok = IMG_SavePNG(s, out.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace asset_gen
