// Fill amount clipping: which parts of an image a horizontal or radial fill shows.
#include <gtest/gtest.h>

#include "platform/ui/image_fill.h"

namespace {
// Builds the visible shape of a partly filled 100x50 picture and probes it with points on both
// sides of the expected edge. BuildFillShape turns method, origin, direction and amount into a
// shape, and FillShapeContains answers for each point, so no scene or canvas is needed. An empty
// shape is recognised by a count of zero.
const Rect kRect{0, 0, 100, 50};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  // The meaning depends on the method: for a horizontal fill 0 is the left edge and 1 the right,
  // for a radial one 0 is the bottom and 2 the top.
  int origin;
  bool clockwise;
  float amount;
  // Points sit close to the edge where possible. A left quarter ends at x = 25, so 24 is inside
  // and 26 outside; a radial quarter clockwise from the bottom covers x below 50 and y below 25.
  Vector2 inside[3];
  Vector2 outside[3];
};

TEST(ImageFill, ShowsOnlyTheFilledPart) {
  using M = Image::FillMethod;
  const FillCase cases[] = {
      {"left quarter",
       M::kHorizontal,
       0,
       true,
       0.25f,
       {{1, 1}, {24, 49}, {12, 25}},
       {{26, 25}, {60, 10}, {99, 49}}},
      {"right quarter",
       M::kHorizontal,
       1,
       true,
       0.25f,
       {{99, 1}, {76, 49}, {90, 25}},
       {{74, 25}, {40, 10}, {1, 1}}},
      {"over-full clamps",
       M::kHorizontal,
       0,
       true,
       7.0f,
       {{1, 1}, {99, 49}, {50, 25}},
       {{101, 25}, {-1, 25}, {50, 51}}},
      // From the bottom, clockwise in a y-up picture: the sweep passes the left side first.
      {"radial quarter",
       M::kRadial360,
       0,
       true,
       0.25f,
       {{10, 5}, {45, 20}, {2, 2}},
       {{60, 10}, {10, 40}, {90, 45}}},
      {"radial quarter anticlockwise",
       M::kRadial360,
       0,
       false,
       0.25f,
       {{90, 5}, {55, 20}, {98, 2}},
       {{40, 10}, {90, 40}, {10, 45}}},
      {"radial three quarters",
       M::kRadial360,
       0,
       true,
       0.75f,
       {{10, 5}, {10, 45}, {90, 45}},
       {{90, 5}, {70, 10}, {98, 2}}},
      {"radial half from the top",
       M::kRadial360,
       2,
       true,
       0.5f,
       {{90, 45}, {90, 5}, {60, 25}},
       {{10, 45}, {10, 5}, {40, 25}}},
      {"radial full",
       M::kRadial360,
       0,
       true,
       1.0f,
       {{1, 1}, {99, 1}, {50, 49}},
       {{101, 1}, {50, 51}, {-1, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FillShape s = BuildFillShape(kRect, c.method, c.origin, c.clockwise, c.amount);
    for (Vector2 p : c.inside) EXPECT_TRUE(FillShapeContains(s, p)) << p.x << "," << p.y;
    for (Vector2 p : c.outside) EXPECT_FALSE(FillShapeContains(s, p)) << p.x << "," << p.y;
    for (int i = 0; i < s.count; ++i) {  // texture coordinates stay inside the picture
      // The small margin allows for rounding in the computed coordinates.
      EXPECT_GE(s.uv[i].x, -1e-4f);
      EXPECT_LE(s.uv[i].x, 1 + 1e-4f);
      EXPECT_GE(s.uv[i].y, -1e-4f);
      EXPECT_LE(s.uv[i].y, 1 + 1e-4f);
    }
  }
}

TEST(ImageFill, NothingShowsAtZeroOrBelow) {
  for (float amount : {0.0f, -0.5f}) {
    EXPECT_EQ(BuildFillShape(kRect, Image::FillMethod::kHorizontal, 0, true, amount).count, 0);
    EXPECT_EQ(BuildFillShape(kRect, Image::FillMethod::kRadial360, 0, true, amount).count, 0);
  }
  // A rectangle without width gives an empty shape even at the full amount.
  EXPECT_EQ(BuildFillShape({0, 0, 0, 10}, Image::FillMethod::kHorizontal, 0, true, 1).count, 0);
}

TEST(ImageFill, HorizontalEdgeMovesWithTheAmount) {
  for (float amount : {0.1f, 0.5f, 0.9f}) {
    const FillShape s = BuildFillShape(kRect, Image::FillMethod::kHorizontal, 0, true, amount);
    // At 0.1 the edge lies at x = 10, so 9.5 must show and 10.5 must not.
    EXPECT_TRUE(FillShapeContains(s, {amount * 100 - 0.5f, 25}));
    EXPECT_FALSE(FillShapeContains(s, {amount * 100 + 0.5f, 25}));
  }
}
}  // namespace
