// What the world pass leaves undrawn and how it counts a frame's fill: the opaque rows read off
// a picture, the pixels a picture drawn over them is sure to cover, what a cover leaves open
// of the view, and the area of a polygon cut to the target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/frame_fill.h"
#include "platform/render/opaque_cover.h"
#include "platform/render/picture_opacity.h"

namespace {
// A w x h picture in the given format with alpha(x, y) at each texel.
SDL_Surface* Picture(int w, int h, Uint32 format, const std::function<Uint8(int, int)>& alpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
          s->format, static_cast<Uint8>(x * 9), static_cast<Uint8>(y * 5), 70, alpha(x, y));
  return s;
}

TEST(PictureOpacity, FindsTheLongestRunOfOpaqueRows) {
  struct Case {
    const char* name;
    std::function<Uint8(int, int)> alpha;  // over a 20 x 12 picture
    PictureOpacity expected;
  };
  const Case cases[] = {
      {"opaque everywhere", [](int, int) { return Uint8{255}; }, {true, 0, 12}},
      {"a soft top edge",
       [](int x, int y) { return y < 3 ? Uint8(x * 12) : Uint8{255}; },
       {false, 3, 12}},
      {"a soft bottom edge",
       [](int, int y) { return y >= 10 ? Uint8{128} : Uint8{255}; },
       {false, 0, 10}},
      // One texel short of opaque breaks its row; the longer side of it is kept.
      {"one texel in row 4",
       [](int x, int y) { return x == 7 && y == 4 ? Uint8{254} : Uint8{255}; },
       {false, 5, 12}},
      {"a hole in every row",
       [](int x, int) { return x == 19 ? Uint8{0} : Uint8{255}; },
       {false, 0, 0}},
      {"clear everywhere", [](int, int) { return Uint8{0}; }, {false, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = Picture(20, 12, SDL_PIXELFORMAT_ARGB8888, c.alpha);
    const PictureOpacity o = OpacityOf(s);
    EXPECT_EQ(o.whole, c.expected.whole);
    EXPECT_EQ(o.top, c.expected.top);
    EXPECT_EQ(o.bottom, c.expected.bottom);
    EXPECT_EQ(o.HasOpaqueRows(), c.expected.bottom > c.expected.top);
    SDL_FreeSurface(s);
  }
}

TEST(PictureOpacity, FormatsWithoutAlphaAreOpaqueAndUnknownOnesAreNot) {
  SDL_Surface* noAlpha = Picture(8, 6, SDL_PIXELFORMAT_RGB888, [](int, int) { return Uint8{0}; });
  const PictureOpacity o = OpacityOf(noAlpha);
  EXPECT_TRUE(o.whole);
  EXPECT_EQ(o.bottom - o.top, 6);
  SDL_FreeSurface(noAlpha);
  // Three bytes a texel has no alpha channel to read: opaque all the same.
  SDL_Surface* packed = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 24, SDL_PIXELFORMAT_RGB24);
  EXPECT_TRUE(OpacityOf(packed).whole);
  SDL_FreeSurface(packed);
  // Sixteen bits a texel with alpha is not read, so nothing is taken as opaque.
  SDL_Surface* withAlpha = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 16, SDL_PIXELFORMAT_ARGB4444);
  SDL_FillRect(withAlpha, nullptr, 0xFFFF);
  EXPECT_FALSE(OpacityOf(withAlpha).HasOpaqueRows());
  SDL_FreeSurface(withAlpha);
  EXPECT_FALSE(OpacityOf(nullptr).HasOpaqueRows());
}

TEST(OpaqueRowsCover, KeepsAPixelClearOfEveryEdgeTheRendererMayRound) {
  struct Case {
    const char* name;
    SDL_FRect dst;
    PictureOpacity opacity;  // of a picture 10 rows high
    bool flipY;
    bool covers;
    SDL_Rect expected;
  };
  const PictureOpacity lowerSeven{false, 3, 10}, whole{true, 0, 10};
  const Case cases[] = {
      // Rows 3..10 of a 100 px tall picture at y 50: pixels 80..150, less a pixel each side.
      {"whole pixels", {0, 50, 200, 100}, lowerSeven, false, true, {1, 81, 198, 68}},
      // Upside down the opaque rows are the picture's top seven: 50..120.
      {"upside down", {0, 50, 200, 100}, lowerSeven, true, true, {1, 51, 198, 68}},
      // The software renderer cuts 10.6 x 50.7 to 10 x 50: the cover is what both draws fill.
      {"parts of pixels", {10.6f, 20.4f, 50.7f, 40.8f}, whole, false, true, {12, 22, 47, 37}},
      {"left of the origin", {-30.5f, -20.5f, 80, 60}, whole, false, true, {-29, -19, 77, 57}},
      {"too thin for a pixel to spare", {0, 0, 200, 2.5f}, whole, false, false, {}},
      {"no opaque row", {0, 0, 200, 100}, PictureOpacity{}, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Rect cover{-1, -1, -1, -1};
    ASSERT_EQ(OpaqueRowsCover(c.dst, 10, c.opacity, c.flipY, cover), c.covers);
    if (!c.covers) continue;
    EXPECT_EQ(cover.x, c.expected.x);
    EXPECT_EQ(cover.y, c.expected.y);
    EXPECT_EQ(cover.w, c.expected.w);
    EXPECT_EQ(cover.h, c.expected.h);
  }
}

TEST(Uncovered, CutsOffTheEndACoverCrossesAndNothingElse) {
  struct Case {
    const char* name;
    SDL_Rect cover;
    SDL_Rect expected;  // of the open rectangle {0, 0, 800, 600}
  };
  const Case cases[] = {
      {"across the bottom", {-5, 450, 810, 200}, {0, 0, 800, 450}},
      {"across the top", {0, -10, 800, 110}, {0, 100, 800, 500}},
      {"down the left side", {-20, -1, 120, 602}, {100, 0, 700, 600}},
      {"down the right side", {650, 0, 150, 600}, {0, 0, 650, 600}},
      {"all of it", {-1, -1, 900, 700}, {0, 0, 0, 0}},
      // A cover that leaves two parts open, or one not crossing it, takes nothing.
      {"a band through the middle", {0, 200, 800, 100}, {0, 0, 800, 600}},
      {"short of the right edge", {0, 450, 799, 150}, {0, 0, 800, 600}},
      {"a corner", {700, 500, 200, 200}, {0, 0, 800, 600}},
      {"beside it", {0, 600, 800, 100}, {0, 0, 800, 600}},
  };
  const SDL_Rect open{0, 0, 800, 600};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SDL_Rect left = Uncovered(open, c.cover);
    EXPECT_EQ(left.x, c.expected.x);
    EXPECT_EQ(left.y, c.expected.y);
    EXPECT_EQ(left.w, c.expected.w);
    EXPECT_EQ(left.h, c.expected.h);
  }
  // Covers one after another: what the first left open is cut again.
  SDL_Rect left = Uncovered(open, {0, 450, 800, 150});
  left = Uncovered(left, {0, 0, 800, 100});
  EXPECT_EQ(left.y, 100);
  EXPECT_EQ(left.h, 350);
  EXPECT_EQ(Uncovered({0, 0, 0, 0}, {0, 0, 10, 10}).w, 0);
}

TEST(ClippedArea, CountsOnlyWhatLiesInsideTheClip) {
  struct Case {
    const char* name;
    SDL_FPoint points[4];
    int count;
    double expected;
  };
  const SDL_FRect clip{0, 0, 100, 50};
  const Case cases[] = {
      {"a rectangle inside", {{10, 10}, {30, 10}, {30, 20}, {10, 20}}, 4, 200},
      {"half over the left edge", {{-10, 0}, {10, 0}, {10, 10}, {-10, 10}}, 4, 100},
      {"over every edge", {{-50, -50}, {150, -50}, {150, 90}, {-50, 90}}, 4, 5000},
      {"a triangle inside", {{0, 0}, {40, 0}, {0, 20}}, 3, 400},
      // A diamond about (100, 25) with half of it past the right edge.
      {"a turned square across an edge", {{100, 5}, {120, 25}, {100, 45}, {80, 25}}, 4, 400},
      {"off the clip", {{200, 0}, {220, 0}, {220, 10}, {200, 10}}, 4, 0},
      {"wound the other way", {{10, 20}, {30, 20}, {30, 10}, {10, 10}}, 4, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ClippedArea(c.points, c.count, clip), c.expected, 1e-3);
  }
  FrameFill fill;
  fill.Cover(cases[0].points, 4, clip, true);
  fill.Cover(cases[1].points, 4, clip, false);
  EXPECT_NEAR(fill.pixels, 300, 1e-3);
  EXPECT_NEAR(fill.blendedPixels, 200, 1e-3);
}
}  // namespace
