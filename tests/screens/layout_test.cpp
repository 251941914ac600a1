// Every screen of the game at every common shape, in every language: the menu pages, the
// settings, the reward video, play, the shop, pause, the win buttons, the result panel and the
// lose panel, each reached the way a player reaches it, keep their widgets on screen, clear of
// the edge and of each other, their texts whole and readable and their controls big enough
// for a finger.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/texts.h"
#include "platform/core/screen.h"
#include "tests/screens/game_fixture.h"
#include "tools/screen_tour/layout_snapshot.h"
#include "tools/screen_tour/screen_tour.h"

namespace {

// The smallest text and the smallest control a player can read and hit on a phone.
constexpr float kMinTextPixels = 14;
constexpr float kMinTapPixels = 44;

struct Shape {
  const char* name;
  int w, h;
};

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

class Layout : public GameTest,
               public ::testing::WithParamInterface<std::tuple<Shape, Language>> {};

TEST_P(Layout, EveryScreenKeepsItsWidgetsOnScreenApartAndUncovered) {
  const Shape& shape = std::get<0>(GetParam());
  ASSERT_TRUE(Texts::Use(std::get<1>(GetParam())));
  Screen::SetSize(shape.w, shape.h);
  for (const screen_tour::StopInfo& stop : screen_tour::Stops()) {
    SCOPED_TRACE(std::string(shape.name) + " " + stop.name);
    std::string why;
    if (!screen_tour::Visit(stop.stop, why)) {
      ADD_FAILURE() << why;  // the other screens are still checked
      continue;
    }
    // 8 px on a 1080p screen, in proportion to the shorter side on others.
    const float margin =
        8.0f * static_cast<float>(std::min(Screen::width, Screen::height)) / 1080.0f;
    const std::vector<layout_check::Box> boxes = layout_check::Snapshot();
    ASSERT_FALSE(boxes.empty());
    std::string all;
    for (const std::string& p :
         layout_check::Problems(boxes, margin, kMinTextPixels, kMinTapPixels))
      all += "\n  " + p;
    EXPECT_TRUE(all.empty()) << all;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Layout,
    ::testing::Combine(::testing::Values(Shape{"4x3", 1440, 1080}, Shape{"16x10", 1728, 1080},
                                         Shape{"16x9", 1920, 1080}, Shape{"2x1", 2160, 1080},
                                         Shape{"20x9", 2400, 1080}, Shape{"3x1", 3240, 1080},
                                         Shape{"portrait", 1080, 1920},
                                         // A small window held upright, and a phone's
                                         // browser window on its side.
                                         Shape{"window_portrait", 720, 1280},
                                         Shape{"phone", 844, 390},
                                         Shape{"phone_portrait", 390, 844}),
                       ::testing::ValuesIn(kLanguages)),
    [](const auto& test) {
      return std::string(std::get<0>(test.param).name) + "_" +
             std::string(LanguageCode(std::get<1>(test.param)));
    });

}  // namespace
