// Scaled pictures crossing the edge of the software renderer's target, cut to their visible
// pixels by DrawContext::Copy, land exactly as SDL's own copy (which stretches the whole picture
// into a scratch surface) puts them: every byte of the target is compared, over pictures with
// semi-transparent texels, tints, shrinking and growing, edges crossed on every side, a viewport
// moved into the target and two target formats.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/present/render_system.h"
#include "platform/render/render_context.h"

namespace {
struct Case {
  const char* name;
  SDL_FRect dst;
  SDL_Color tint;
  SDL_Rect viewport;  // w == 0: the whole target
  bool cut;           // SDL would stretch into a scratch surface: Copy cuts instead
};

// A picture whose texels all differ, with alpha from clear through partial to opaque.
SDL_Surface* Picture(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint8 a = static_cast<Uint8>((x * 37 + y * 11) % 256);
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 13),
                      static_cast<Uint8>(x * y), a);
    }
  return s;
}

// A target with a pattern under the picture, so that blending shows.
SDL_Surface* Target(Uint32 format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, format);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y * 2), 90, 255);
  return s;
}

bool SameBytes(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
      return false;
  return true;
}

class ClippedCopy : public ::testing::TestWithParam<Uint32> {};

TEST_P(ClippedCopy, CutCopiesDrawWhatSdlDraws) {
  const Case cases[] = {
      {"grown across the left edge",
       {-23.6f, 10.2f, 100.7f, 61.3f},
       {255, 255, 255, 255},
       {},
       true},
      {"grown across the right edge", {97.3f, 40, 90.2f, 50.9f}, {255, 255, 255, 255}, {}, true},
      {"grown across top and bottom", {30, -41.5f, 74, 205.5f}, {255, 255, 255, 255}, {}, true},
      {"grown across every edge",
       {-300.2f, -211.9f, 777.7f, 555.1f},
       {255, 255, 255, 255},
       {},
       true},
      {"shrunk across a corner", {-7.4f, -3.8f, 19.6f, 11.2f}, {255, 255, 255, 255}, {}, true},
      {"tinted and faded", {-12, 60.5f, 81, 90}, {200, 120, 40, 150}, {}, true},
      {"in a viewport moved into the target",
       {-30, -10, 120, 70},
       {255, 255, 255, 255},
       {20, 15, 120, 90},
       true},
      {"past the viewport only", {100, 50, 35, 30}, {255, 255, 255, 255}, {20, 15, 120, 90}, false},
      {"inside the target", {10.5f, 20.2f, 70.6f, 45.5f}, {255, 255, 255, 255}, {}, false},
      {"unscaled across an edge", {-10, -5, 37, 23}, {255, 255, 255, 255}, {}, false},
      {"off the target", {200, 10, 50, 50}, {255, 255, 255, 255}, {}, false},
  };
  SDL_Surface* pixels = Picture(37, 23);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* cut = Target(GetParam());
    SDL_Surface* sdl = Target(GetParam());
    SDL_Renderer* cutter = SDL_CreateSoftwareRenderer(cut);
    SDL_Renderer* reference = SDL_CreateSoftwareRenderer(sdl);
    ASSERT_NE(cutter, nullptr);
    ASSERT_NE(reference, nullptr);
    RenderSystem::Attach(cutter);
    for (SDL_Renderer* r : {cutter, reference}) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_RenderSetViewport(r, c.viewport.w > 0 ? &c.viewport : nullptr);
    }
    SDL_Texture* mine = SDL_CreateTextureFromSurface(cutter, pixels);
    SDL_Texture* theirs = SDL_CreateTextureFromSurface(reference, pixels);
    for (SDL_Texture* t : {mine, theirs}) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetTextureAlphaMod(t, c.tint.a);
    }
    DrawContext context;
    context.sdl = cutter;
    const int cutBefore = DrawContext::CutCount();
    context.Copy(mine, pixels, c.dst);
    SDL_RenderCopyF(reference, theirs, nullptr, &c.dst);
    SDL_RenderFlush(cutter);
    SDL_RenderFlush(reference);
    EXPECT_EQ(DrawContext::CutCount() - cutBefore, c.cut ? 1 : 0);
    EXPECT_TRUE(SameBytes(cut, sdl));
    RenderSystem::Attach(nullptr);
    SDL_DestroyRenderer(cutter);
    SDL_DestroyRenderer(reference);
    SDL_FreeSurface(cut);
    SDL_FreeSurface(sdl);
  }
  SDL_FreeSurface(pixels);
}

INSTANTIATE_TEST_SUITE_P(TargetFormats, ClippedCopy,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888));
}  // namespace
