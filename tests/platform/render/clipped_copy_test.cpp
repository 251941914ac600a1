// Scaled pictures crossing the edge of the software renderer's target, cut to their visible
// pixels by DrawContext::Copy, and turned or mirrored pictures drawn by DrawContext::CopyTurned,
// land exactly as SDL's own copies (which stretch and turn the whole picture into scratch
// surfaces) put them: every byte of the target is compared, over pictures with semi-transparent
// texels, tints, shrinking and growing, quarter and free turns, mirroring, edges crossed on every
// side, a viewport moved into the target and two target formats.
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

// The same picture drawn into two equal targets with SDL's software renderer: one through
// DrawContext (`mine`), one through SDL's own calls (`theirs`).
struct TwoTargets {
  TwoTargets(Uint32 format, const SDL_Surface* pixels, const SDL_Rect& viewport, SDL_Color tint,
             SDL_BlendMode blend)
      : cut(Target(format)), sdl(Target(format)) {
    cutter = SDL_CreateSoftwareRenderer(cut);
    reference = SDL_CreateSoftwareRenderer(sdl);
    RenderSystem::Attach(cutter);
    for (SDL_Renderer* r : {cutter, reference}) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_RenderSetViewport(r, viewport.w > 0 ? &viewport : nullptr);
    }
    mine = SDL_CreateTextureFromSurface(cutter, const_cast<SDL_Surface*>(pixels));
    theirs = SDL_CreateTextureFromSurface(reference, const_cast<SDL_Surface*>(pixels));
    for (SDL_Texture* t : {mine, theirs}) {
      SDL_SetTextureBlendMode(t, blend);
      SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(t, tint.a);
    }
    context.sdl = cutter;
  }
  ~TwoTargets() {
    RenderSystem::Attach(nullptr);
    SDL_DestroyRenderer(cutter);
    SDL_DestroyRenderer(reference);
    SDL_FreeSurface(cut);
    SDL_FreeSurface(sdl);
  }
  bool Ready() const { return cutter && reference && mine && theirs; }
  // Every byte of the two targets once both have drawn.
  bool Same() {
    SDL_RenderFlush(cutter);
    SDL_RenderFlush(reference);
    return SameBytes(cut, sdl);
  }
  SDL_Surface *cut, *sdl;
  SDL_Renderer *cutter = nullptr, *reference = nullptr;
  SDL_Texture *mine = nullptr, *theirs = nullptr;
  DrawContext context;
};

constexpr SDL_Color kWhite{255, 255, 255, 255};

class ClippedCopy : public ::testing::TestWithParam<Uint32> {};

TEST_P(ClippedCopy, CutCopiesDrawWhatSdlDraws) {
  const Case cases[] = {
      {"grown across the left edge", {-23.6f, 10.2f, 100.7f, 61.3f}, kWhite, {}, true},
      {"grown across the right edge", {97.3f, 40, 90.2f, 50.9f}, kWhite, {}, true},
      {"grown across top and bottom", {30, -41.5f, 74, 205.5f}, kWhite, {}, true},
      {"grown across every edge", {-300.2f, -211.9f, 777.7f, 555.1f}, kWhite, {}, true},
      {"shrunk across a corner", {-7.4f, -3.8f, 19.6f, 11.2f}, kWhite, {}, true},
      {"tinted and faded", {-12, 60.5f, 81, 90}, {200, 120, 40, 150}, {}, true},
      {"in a viewport moved into the target", {-30, -10, 120, 70}, kWhite, {20, 15, 120, 90}, true},
      {"past the viewport only", {100, 50, 35, 30}, kWhite, {20, 15, 120, 90}, false},
      {"inside the target", {10.5f, 20.2f, 70.6f, 45.5f}, kWhite, {}, false},
      {"unscaled across an edge", {-10, -5, 37, 23}, kWhite, {}, false},
      {"off the target", {200, 10, 50, 50}, kWhite, {}, false},
  };
  SDL_Surface* pixels = Picture(37, 23);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoTargets two(GetParam(), pixels, c.viewport, c.tint, SDL_BLENDMODE_BLEND);
    ASSERT_TRUE(two.Ready());
    const int cutBefore = DrawContext::CutCount();
    two.context.Copy(two.mine, pixels, c.dst);
    SDL_RenderCopyF(two.reference, two.theirs, nullptr, &c.dst);
    EXPECT_EQ(DrawContext::CutCount() - cutBefore, c.cut ? 1 : 0);
    EXPECT_TRUE(two.Same());
  }
  SDL_FreeSurface(pixels);
}

// Turned and mirrored copies: SDL always turns them into new scratch surfaces; CopyTurned turns
// the visible pixels alone for pictures blended by their alpha, and leaves the rest to SDL.
struct TurnCase {
  const char* name;
  SDL_FRect dst;
  double angle;
  SDL_FPoint centre;
  SDL_RendererFlip flip;
  SDL_Color tint;
  SDL_Rect viewport;
  SDL_BlendMode blend;
  bool turnedHere;  // drawn through the scratch texture (not left to SDL, nor nothing to draw)
};

TEST_P(ClippedCopy, TurnedCopiesDrawWhatSdlDraws) {
  const auto H = SDL_FLIP_HORIZONTAL, V = SDL_FLIP_VERTICAL, N = SDL_FLIP_NONE;
  const auto HV = static_cast<SDL_RendererFlip>(H | V);
  const auto B = SDL_BLENDMODE_BLEND;
  const TurnCase cases[] = {
      {"mirrored, unscaled, inside", {20, 30, 37, 23}, 0, {18.5f, 11.5f}, H, kWhite, {}, B, true},
      {"flipped, scaled, inside",
       {20.7f, 30.2f, 60.4f, 41.9f},
       0,
       {30, 20},
       V,
       kWhite,
       {},
       B,
       true},
      {"both ways, across the left edge", {-20, 30, 61, 44}, 0, {30, 22}, HV, kWhite, {}, B, true},
      {"a quarter turn", {40, 30, 37, 23}, 90, {18.5f, 11.5f}, N, kWhite, {}, B, true},
      {"a half turn, scaled", {40.3f, 30.6f, 50.2f, 31.7f}, 180, {25, 15}, N, kWhite, {}, B, true},
      {"three quarters, across the top", {40, -10, 37, 23}, 270, {10, 3}, N, kWhite, {}, B, true},
      {"a quarter back, mirrored", {50, 50, 40, 30}, -90, {20, 15}, H, kWhite, {}, B, true},
      {"a quarter turn, flipped", {50, 50, 40, 30}, 90, {20, 15}, V, kWhite, {}, B, true},
      {"a half turn, both ways", {50, 50, 40, 30}, 180, {20, 15}, HV, kWhite, {}, B, true},
      {"three quarters, mirrored", {50, 50, 40, 30}, 270, {0, 0}, H, kWhite, {}, B, true},
      {"five quarters", {50, 50, 40, 30}, 450, {20, 15}, N, kWhite, {}, B, true},
      {"a full turn, mirrored", {50, 50, 40, 30}, 360, {20, 15}, H, kWhite, {}, B, true},
      {"a little", {40.4f, 30.8f, 37, 23}, 1.5, {18.5f, 11.5f}, N, kWhite, {}, B, true},
      {"an eighth, scaled", {40.4f, 30.8f, 74.3f, 46.1f}, 45, {37, 23}, N, kWhite, {}, B, true},
      {"nearly a quarter", {40, 30, 37, 23}, 89.99, {18.5f, 11.5f}, N, kWhite, {}, B, true},
      {"backwards, mirrored", {40, 30, 37, 23}, -33.3, {5, 20}, H, kWhite, {}, B, true},
      {"both ways, turned", {40, 30, 52, 33}, 123.4, {26, 16.5f}, HV, kWhite, {}, B, true},
      {"across every edge", {-100, -80, 370, 230}, 20, {185, 115}, N, kWhite, {}, B, true},
      {"about a far centre", {10, 10, 30, 20}, 60, {-40, 90}, V, kWhite, {}, B, true},
      {"shrunk and turned", {70, 60, 13.6f, 8.3f}, 200, {6, 4}, N, kWhite, {}, B, true},
      {"tinted and faded", {30, 40, 60, 40}, 75, {30, 20}, H, {200, 120, 40, 150}, {}, B, true},
      {"in a moved viewport",
       {-20, -10, 90, 60},
       30,
       {45, 30},
       N,
       kWhite,
       {20, 15, 120, 90},
       B,
       true},
      {"off the target", {400, 300, 37, 23}, 30, {18.5f, 11.5f}, N, kWhite, {}, B, false},
      {"nearly a half turn", {40, 30, 37, 23}, 179.9, {18.5f, 11.5f}, V, kWhite, {}, B, true},
      {"just past three quarters", {40, 30, 44, 27}, 270.5, {0, 27}, HV, kWhite, {}, B, true},
      {"added, left to SDL",
       {30, 40, 60, 40},
       75,
       {30, 20},
       H,
       kWhite,
       {},
       SDL_BLENDMODE_ADD,
       false},
      {"unblended, left to SDL",
       {30, 40, 60, 40},
       90,
       {30, 20},
       N,
       kWhite,
       {},
       SDL_BLENDMODE_NONE,
       false},
  };
  SDL_Surface* pixels = Picture(37, 23);
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    TwoTargets two(GetParam(), pixels, c.viewport, c.tint, c.blend);
    ASSERT_TRUE(two.Ready());
    const int cutBefore = DrawContext::CutCount();
    two.context.CopyTurned(two.mine, pixels, c.dst, c.angle, c.centre, c.flip);
    SDL_RenderCopyExF(two.reference, two.theirs, nullptr, &c.dst, c.angle, &c.centre, c.flip);
    EXPECT_EQ(DrawContext::CutCount() - cutBefore, c.turnedHere ? 1 : 0);
    EXPECT_TRUE(two.Same());
  }
  SDL_FreeSurface(pixels);
}

INSTANTIATE_TEST_SUITE_P(TargetFormats, ClippedCopy,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888));
}  // namespace
