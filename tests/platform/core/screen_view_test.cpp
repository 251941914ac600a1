// The world view inside the drawing surface: the whole surface, unless it is narrower than the
// minimum aspect, when the view keeps that aspect at full width between even bars. Points on
// the surface are on the screen; only those in the view are in the world view.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/screen.h"

namespace {

struct ViewCase {
  int w, h;
  float minimumAspect;
  int viewW, viewH, viewY;  // viewY: the bar below the view, in pixels
};

class ScreenView : public ::testing::TestWithParam<ViewCase> {
 protected:
  void TearDown() override {
    Screen::SetMinimumAspect(0);
    Screen::SetSize(1280, 720);
  }
};

TEST_P(ScreenView, PlacesTheView) {
  const ViewCase& c = GetParam();
  Screen::SetMinimumAspect(c.minimumAspect);
  Screen::SetSize(c.w, c.h);
  EXPECT_EQ(Screen::width, c.w);
  EXPECT_EQ(Screen::height, c.h);
  EXPECT_EQ(Screen::viewWidth, c.viewW);
  EXPECT_EQ(Screen::viewHeight, c.viewH);
  EXPECT_EQ(Screen::viewX, 0);
  EXPECT_EQ(Screen::viewY, c.viewY);
  // The bars differ by a pixel at most.
  EXPECT_LE(std::abs(c.h - c.viewH - 2 * c.viewY), 1);

  // The rows just inside and just outside the view and the surface.
  const float x = static_cast<float>(c.w) / 2;
  const float below = static_cast<float>(c.viewY), above = static_cast<float>(c.viewY + c.viewH);
  EXPECT_TRUE(Screen::InView({x, below}));
  EXPECT_TRUE(Screen::InView({x, above - 0.5f}));
  EXPECT_FALSE(Screen::InView({x, above}));
  EXPECT_FALSE(Screen::InView({x, below - 0.5f}));
  EXPECT_EQ(Screen::Contains({x, below - 0.5f}), c.viewY > 0) << "a bar is on the screen";
  EXPECT_EQ(Screen::Contains({x, above}), c.viewY > 0);
  EXPECT_FALSE(Screen::Contains({x, static_cast<float>(c.h)}));
  EXPECT_FALSE(Screen::Contains({-0.5f, below}));

  // Dropping the limit gives the whole surface back to the view.
  Screen::SetMinimumAspect(0);
  EXPECT_EQ(Screen::width, c.w);
  EXPECT_EQ(Screen::viewHeight, c.h);
  EXPECT_EQ(Screen::viewY, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenView,
                         ::testing::Values(ViewCase{1920, 1080, 0, 1920, 1080, 0},
                                           ViewCase{1920, 1080, 1.6f, 1920, 1080, 0},  // wider
                                           ViewCase{1728, 1080, 1.6f, 1728, 1080, 0},  // exactly
                                           ViewCase{1440, 1080, 1.6f, 1440, 900, 90},
                                           ViewCase{1080, 1920, 1.6f, 1080, 675, 623},
                                           ViewCase{390, 844, 1.6f, 390, 244, 300},
                                           ViewCase{1, 1000, 1.6f, 1, 1, 500}));

}  // namespace
