// Anchor, pivot, size and scale placement of widgets inside an 800x600 canvas (no scaler).
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/render_test_support.h"

namespace {
// Places widgets under a canvas and compares their screen rectangles with values worked out by
// hand. Add creates a widget from its anchors, pivot, position and size, UI::Layout computes the
// rectangles, and the tests then read screenRect. A rectangle reflects a change only after the
// next layout, so each test calls UI::Layout between changing and checking.
class WidgetLayout : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  RectTransform* Add(Transform& parent, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 pos,
                     Vector2 size) {
    GameObject* go = GameObject::Create("Widget");
    go->transform().SetParent(&parent, false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(aMin, aMax);
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    // The size is added to the span between the anchors. With both anchors at one point it is the
    // full size; with stretched anchors a negative value leaves margins, as 800 - 20 = 780.
    rt->sizeDelta = size;
    return rt;
  }
  GameObject* canvas_ = nullptr;
};

struct PlaceCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;  // screen pixels, y up
};

TEST_F(WidgetLayout, AnchorsPivotAndSizeDecideTheRectangle) {
  // In the first case the anchor is at (400, 300), the position moves the pivot to (410, 320), and
  // half of 100x50 is taken off to give (360, 295). In the last, the anchors span 200 to 600, the
  // right-hand pivot lands at 590, and the width of 400 puts the left edge at 190.
  const PlaceCase cases[] = {
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {100, 50},
       {360, 295, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {360, 120}, {20, 460, 360, 120}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {220, 70}, {560, 20, 220, 70}},
      {"pivot off the anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {100, 50},
       {400, 300, 100, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -40},
       {10, 20, 780, 560}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 80}, {0, 515, 800, 80}},
      {"stretched, pivot right",
       {0.25f, 0},
       {0.75f, 0},
       {1, 0},
       {-10, 0},
       {0, 30},
       {190, 0, 400, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Widgets from earlier cases stay on the canvas; siblings do not affect each other's
    // placement.
    RectTransform* rt =
        Add(canvas_->transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    UI::Layout();
    const Rect& r = rt->screenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
  }
}

// A phone's notch and home bar: the canvas's widgets are laid out in the safe area, whose insets
// are kept between 0 and a quarter of their side whatever is asked, and a change of the insets
// alone lays the canvas out again.
TEST_F(WidgetLayout, WidgetsKeepInsideTheSafeArea) {
  const struct {
    const char* name;
    int left, top, right, bottom;  // asked
    Rect topLeft, bottomRight;     // the corner widgets' screen rectangles
  } cases[] = {
      {"no insets", 0, 0, 0, 0, {20, 460, 360, 120}, {560, 20, 220, 70}},
      {"a notch at the top, a home bar", 0, 47, 0, 34, {20, 413, 360, 120}, {560, 54, 220, 70}},
      {"a notch at the left, sideways", 47, 0, 47, 21, {67, 460, 360, 120}, {513, 41, 220, 70}},
      {"nonsense: negative and past a quarter",
       -30,
       999,
       500,
       -1,
       {20, 310, 360, 120},
       {360, 20, 220, 70}},
  };
  RectTransform* topLeft = Add(canvas_->transform(), {0, 1}, {0, 1}, {0, 1}, {20, -20}, {360, 120});
  RectTransform* bottomRight =
      Add(canvas_->transform(), {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {220, 70});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSafeInsets(c.left, c.top, c.right, c.bottom);
    UI::Layout();
    for (const auto& [widget, expected] :
         {std::pair{topLeft, c.topLeft}, std::pair{bottomRight, c.bottomRight}}) {
      const Rect& r = widget->screenRect();
      EXPECT_NEAR(r.x, expected.x, 1e-3f);
      EXPECT_NEAR(r.y, expected.y, 1e-3f);
      EXPECT_NEAR(r.width, expected.width, 1e-3f);
      EXPECT_NEAR(r.height, expected.height, 1e-3f);
    }
  }
  Screen::SetSafeInsets(0, 0, 0, 0);
}

TEST_F(WidgetLayout, ChildrenFollowTheParentRectangleAndScale) {
  RectTransform* parent = Add(canvas_->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
  RectTransform* child = Add(parent->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20});
  UI::Layout();
  EXPECT_NEAR(child->screenRect().x, 250, 1e-3f);  // flush with the parent's top-right corner
  EXPECT_NEAR(child->screenRect().y, 180, 1e-3f);

  // Scaling the parent about its pivot (bottom-left at 100,100) doubles everything inside it.
  parent->transform().SetLocalScale({2, 2, 1});
  UI::Layout();
  EXPECT_NEAR(parent->screenRect().width, 400, 1e-3f);
  // The child's left edge was 150 from the parent's pivot, 250 - 100, and that distance doubles
  // along with its size.
  EXPECT_NEAR(child->screenRect().x, 100 + 2 * 150, 1e-3f);
  EXPECT_NEAR(child->screenRect().y, 100 + 2 * 80, 1e-3f);
  EXPECT_NEAR(child->screenRect().width, 100, 1e-3f);

  // Moving the parent moves the child; the anchored position is the only position used.
  parent->anchoredPosition = {0, 0};
  parent->transform().SetLocalPosition({999, 999, 0});
  UI::Layout();
  // The parent's pivot is now at 0 and its scale still 2, so the edge is at 2 * 150. Had the local
  // position counted, 999 would show here.
  EXPECT_NEAR(child->screenRect().x, 300, 1e-3f);
}

TEST_F(WidgetLayout, PlainObjectsPassTheirParentRectangleOn) {
  GameObject* group = GameObject::Create("Group");  // no RectTransform
  group->transform().SetParent(&canvas_->transform(), false);
  RectTransform* rt = Add(group->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  UI::Layout();
  // The top-right anchor resolves to the canvas corner (800, 600), less the widget's size of 10.
  EXPECT_NEAR(rt->screenRect().x, 790, 1e-3f);
  EXPECT_NEAR(rt->screenRect().y, 590, 1e-3f);
}
}  // namespace
