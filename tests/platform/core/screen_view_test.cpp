// The view inside the drawing surface: the whole surface, unless it is narrower than the
// minimum aspect, when the view keeps that aspect at full width between even bars.
#include <gtest/gtest.h>

#include "platform/core/screen.h"

namespace {

struct ViewCase {
  int w, h;
  float minimumAspect;
  int viewW, viewH, viewY;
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
  EXPECT_EQ(Screen::surfaceWidth, c.w);
  EXPECT_EQ(Screen::surfaceHeight, c.h);
  EXPECT_EQ(Screen::width, c.viewW);
  EXPECT_EQ(Screen::height, c.viewH);
  EXPECT_EQ(Screen::viewX, 0);
  EXPECT_EQ(Screen::viewY, c.viewY);
  // Dropping the limit gives the whole surface back.
  Screen::SetMinimumAspect(0);
  EXPECT_EQ(Screen::height, c.h);
  EXPECT_EQ(Screen::viewY, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenView,
                         ::testing::Values(ViewCase{1920, 1080, 0, 1920, 1080, 0},
                                           ViewCase{1920, 1080, 1.6f, 1920, 1080, 0},  // wider
                                           ViewCase{1728, 1080, 1.6f, 1728, 1080, 0},  // exactly
                                           ViewCase{1440, 1080, 1.6f, 1440, 900, 90},
                                           ViewCase{1080, 1920, 1.6f, 1080, 675, 622},
                                           ViewCase{1, 1000, 1.6f, 1, 1, 499}));

}  // namespace
