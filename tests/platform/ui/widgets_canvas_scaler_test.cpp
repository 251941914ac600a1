// Canvas scale factor for width, height and blended matches, and what it does to placement.
#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/render_test_support.h"

namespace {
struct ScaleCase {
  Vector2 screen, reference;
  float match, expected;
};

TEST(CanvasScalerMaths, FitsWidthHeightOrLogBlend) {
  const ScaleCase cases[] = {
      {{1600, 1200}, {800, 600}, 0.0f, 2.0f},  // same shape: every match agrees
      {{1600, 1200}, {800, 600}, 1.0f, 2.0f},
      {{1600, 600}, {800, 600}, 0.0f, 2.0f},          // wide screen, fit width
      {{1600, 600}, {800, 600}, 1.0f, 1.0f},          // wide screen, fit height
      {{1600, 600}, {800, 600}, 0.5f, 1.41421356f},   // log blend: sqrt(2 * 1), not 1.5
      {{1600, 300}, {800, 600}, 0.5f, 1.0f},          // twice as wide, half as high
      {{1600, 300}, {800, 600}, 0.25f, 1.41421356f},  // 2^(1 - 2 * 0.25)
      {{1280, 720}, {1280, 720}, 0.3f, 1.0f},
      {{2560, 1080}, {1280, 720}, 0.8f, 1.58884f},  // 2^lerp(1, log2 1.5, 0.8)
      {{1600, 600}, {800, 600}, 3.0f, 1.0f},        // match clamped to 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    const float got = CanvasScaler::ScaleFor(c.screen, c.reference, c.match);
    EXPECT_NEAR(got, c.expected, 1e-4f);
  }
}

TEST(CanvasScalerMaths, DegenerateSizesGiveOne) {
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({0, 600}, {800, 600}, 0), 1.0f);
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({800, 600}, {0, 0}, 0.5f), 1.0f);
}

TEST(CanvasScalerMaths, ExpandKeepsTheWholeReferenceOnScreen) {
  struct Case {
    Vector2 screen;
    float expected;  // reference 1920 x 1080
  };
  for (const Case& c :
       {Case{{1920, 1080}, 1.0f}, Case{{1440, 1080}, 0.75f}, Case{{3240, 1080}, 1.0f},
        Case{{1080, 1920}, 0.5625f}, Case{{1280, 720}, 2.0f / 3.0f}, Case{{0, 1080}, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
    const float s = CanvasScaler::ExpandScaleFor(c.screen, {1920, 1080});
    EXPECT_NEAR(s, c.expected, 1e-5f);
    if (c.screen.x > 0) {  // the canvas is never narrower or lower than the reference
      EXPECT_GE(c.screen.x / s, 1920 - 1e-2f);
      EXPECT_GE(c.screen.y / s, 1080 - 1e-2f);
    }
  }
}

class CanvasScalerLayout : public RenderTest {};

TEST_F(CanvasScalerLayout, WidgetsScaleWithTheScreenAndTheMatch) {
  GameObject* c = GameObject::Create("Canvas");
  c->AddComponent<RectTransform>();
  c->AddComponent<Canvas>();
  auto* scaler = c->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {800, 600};
  GameObject* w = GameObject::Create("Corner");
  w->transform().SetParent(&c->transform(), false);
  auto* rt = w->AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->pivot = {1, 1};
  rt->anchoredPosition = {-10, -10};
  rt->sizeDelta = {100, 50};

  struct Case {
    int w, h;
    float match, scale;
  };
  for (const Case& k : {Case{1600, 1200, 0, 2}, Case{1600, 600, 0, 2}, Case{1600, 600, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " match " << k.match);
    Screen::SetSize(k.w, k.h);
    scaler->matchWidthOrHeight = k.match;
    UI::Layout();
    // Hangs 10 canvas units in from the top-right corner whatever the scale.
    const Rect& r = rt->screenRect();
    EXPECT_NEAR(r.x + r.width, static_cast<float>(k.w) - 10 * k.scale, 1e-3f);
    EXPECT_NEAR(r.y + r.height, static_cast<float>(k.h) - 10 * k.scale, 1e-3f);
    EXPECT_NEAR(r.width, 100 * k.scale, 1e-3f);
    EXPECT_NEAR(r.height, 50 * k.scale, 1e-3f);
  }
  // Expanding ignores the match weight: 1600 x 600 on 800 x 600 scales by the height.
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::kExpand;
  scaler->matchWidthOrHeight = 0;
  Screen::SetSize(1600, 600);
  UI::Layout();
  EXPECT_NEAR(rt->screenRect().width, 100, 1e-3f);
}

TEST_F(CanvasScalerLayout, CanvasWithoutScalerUsesScreenPixels) {
  GameObject* c = GameObject::Create("Canvas");
  auto* canvas = c->AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  auto* scaler = c->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {400, 300};
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);  // 800x600 screen
  scaler->SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}
}  // namespace
