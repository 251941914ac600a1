// Layout on change: a tree is laid out again only after something it depends on changed, and
// the incremental result always equals a full layout of every canvas.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/render_test_support.h"

namespace {
// Builds two canvases with a small widget tree, changes one input at a time and checks both how
// much layout work follows and that the outcome is right. The work is read from two running
// counters, whole canvas trees and single widgets' trees. The outcome is a snapshot of rectangles
// and hit results, compared with one taken after everything is marked and laid out again. SetUp
// must end with a layout, because a change still pending from building the scene would be counted
// against the case under test.
class DirtyLayout : public RenderTest {
 public:
  void SetUp() override {
    RenderTest::SetUp();
    hud_ = MakeCanvas("Hud", 0);
    scaler_ = hud_->AddComponent<CanvasScaler>();
    // On the 800x600 test screen the width and height ratios are both 1.25 (800/640 and 600/480).
    // That equality is what lets the case that sets matchWidthOrHeight expect no work; another
    // aspect ratio here would break it.
    scaler_->referenceResolution = {640, 480};  // a factor other than 1 shows in every rectangle
    overlay_ = MakeCanvas("Overlay", 1);
    panel_ = Widget("Panel", hud_->transform(), {0.2f, 0.2f}, {0.8f, 0.8f});
    button_ = Widget("Button", panel_->transform(), {0, 1}, {0, 1});
    button_->anchoredPosition = {40, -30};
    button_->sizeDelta = {80, 40};
    // A plain object in between passes the panel's rectangle on.
    GameObject* group = GameObject::Create("Group");
    // Group gets no RectTransform, so Label's anchors resolve against Panel through it. Several
    // cases reach Group as the parent of Label.
    group->transform().SetParent(&panel_->transform(), false);
    label_ = Widget("Label", group->transform(), {0.5f, 0}, {0.5f, 0});
    label_->pivot = {0.5f, 0};
    banner_ = Widget("Banner", overlay_->transform(), {0, 1}, {1, 1});
    banner_->sizeDelta = {0, 60};
    UI::Layout();
  }

  GameObject* MakeCanvas(const char* name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  RectTransform* Widget(const char* name, Transform& parent, Vector2 aMin, Vector2 aMax) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent, false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(aMin, aMax);
    // The image gives the widget something for UI::RaycastTop to hit; without it the draw order
    // part of a snapshot would not see the widget.
    go->AddComponent<Image>();
    return rt;
  }

  // Every layout result, and every canvas's draw list in canvas order.
  struct Snapshot {
    std::vector<float> numbers;
    // One entry for each grid point, 32 columns by 18 rows, so 576 pointers. They are compared by
    // identity, so two snapshots can be compared only while the same scene is alive.
    std::vector<const Graphic*> drawn;
    // Floats are compared exactly, with no tolerance: an incremental layout has to arrive at the
    // same values as a full one, not merely close ones. Zero and negative zero still count as
    // equal.
    bool operator==(const Snapshot&) const = default;
  };
  static Snapshot Take() {
    Snapshot s;
    // The numbers carry no widget names, so both snapshots rely on the objects being visited in
    // the same order. Nothing may be created or destroyed between them.
    for (const auto& o : World::Get().objects()) {
      const RectTransform* rt = o->GetComponent<RectTransform>();
      if (rt == nullptr) continue;
      const Rect& r = rt->screenRect();
      const Rect& own = rt->rect();
      for (float v :
           {r.x, r.y, r.width, r.height, own.x, own.y, own.width, own.height, rt->screenPivot().x,
            rt->screenPivot().y, rt->pixelScale().x, rt->pixelScale().y})
        s.numbers.push_back(v);
    }
    // The topmost graphic at a grid of points shows the draw order across canvases.
    for (float x = 5; x < 1280; x += 40)
      for (float y = 5; y < 720; y += 40) s.drawn.push_back(UI::RaycastTop({x, y}));
    return s;
  }
  // What one layout did: whole canvas trees laid out, single widgets' trees placed again.
  struct Work {
    long long canvases = 0, widgets = 0;
    bool operator==(const Work&) const = default;
  };
  // Lays out what changed, then checks a full layout agrees; returns the work done.
  Work LayoutAndCompare() {
    // The counters keep running across cases, so the work of one layout is the difference between
    // two readings.
    const Work before{UI::canvasesLaidOut(), UI::widgetTreesPlaced()};
    UI::Layout();
    // Read before the full layout below, which would add its own work to the same counters.
    const Work done{UI::canvasesLaidOut() - before.canvases,
                    UI::widgetTreesPlaced() - before.widgets};
    // The incremental result has to be captured now, since the full layout overwrites the
    // rectangles it is compared with.
    const Snapshot incremental = Take();
    UI::MarkAllForLayout();
    UI::Layout();
    EXPECT_TRUE(incremental == Take()) << "the incremental layout differs from a full one";
    return done;
  }

  // The table's lambdas receive a DirtyLayout reference. A test body belongs to a derived class,
  // which may not reach protected members through a reference to its base, so these accessors are
  // public.
  RectTransform& panel() { return *panel_; }
  RectTransform& button() { return *button_; }
  RectTransform& label() { return *label_; }
  RectTransform& banner() { return *banner_; }
  CanvasScaler& scaler() { return *scaler_; }
  GameObject& overlay() { return *overlay_; }

 protected:
  GameObject* hud_ = nullptr;
  GameObject* overlay_ = nullptr;
  CanvasScaler* scaler_ = nullptr;
  RectTransform* panel_ = nullptr;
  RectTransform* button_ = nullptr;
  RectTransform* label_ = nullptr;
  RectTransform* banner_ = nullptr;
};

// One change and the exact work it may cause. A change that needs preparation calls UI::Layout
// itself partway, so that only what follows that call is measured.
struct ChangeCase {
  const char* name;
  std::function<void(DirtyLayout&)> change;
  long long canvases;  // canvas trees that must be laid out again whole
  long long widgets;   // widgets whose own trees alone are placed again
};

TEST_F(DirtyLayout, EachInputLaysOutOnlyItsTreeAndMatchesAFullLayout) {
  using D = DirtyLayout;
  const ChangeCase cases[] = {
      {"nothing", [](D&) {}, 0, 0},
      {"the same value again",
       [](D& d) {
         // This is the value SetUp assigned, so the write must not mark anything.
         d.button().anchoredPosition = {40, -30};
       },
       0, 0},
      {"an anchor", [](D& d) { d.panel().anchorMin.x = 0.1f; }, 0, 1},
      {"both anchors",
       [](D& d) {
         d.banner().SetAnchors({0, 0}, {1, 0});
       },
       0, 1},
      {"a pivot",
       [](D& d) {
         d.button().pivot = {0, 1};
       },
       0, 1},
      {"a position axis", [](D& d) { d.label().anchoredPosition.y = 12; }, 0, 1},
      {"a size",
       [](D& d) {
         d.button().sizeDelta = {120, 50};
       },
       0, 1},
      {"a scale",
       [](D& d) {
         d.panel().transform().SetLocalScale({1.5f, 0.5f, 1});
       },
       0, 1},
      {"a plain object scaled",
       [](D& d) {
         // Scaling Group moves Label although Group has no rectangle of its own. It is counted as
         // one placed tree, not as a whole canvas.
         d.label().transform().parent()->SetLocalScale({2, 2, 1});
       },
       0, 1},
      {"a zero turning negative", [](D& d) { d.button().anchoredPosition.x = -0.0f; }, 0, 1},
      {"a widget and the panel it is in, child first",
       [](D& d) {
         // Button lies inside Panel, yet both are counted, giving 2. The comparison with a full
         // layout would expose a button left placed against the panel's old rectangle.
         d.button().anchoredPosition = {10, -10};
         d.panel().sizeDelta = {-40, 30};
       },
       0, 2},
      {"the panel, then a widget in it",
       [](D& d) {
         d.panel().transform().SetLocalScale({0.5f, 2, 1});
         d.button().sizeDelta = {20, 20};
       },
       0, 2},
      {"one widget moved twice",
       [](D& d) {
         d.button().anchoredPosition = {10, -10};
         // A second write to a widget already marked adds no work, so the count stays at 1.
         d.button().anchoredPosition.y = -50;
       },
       0, 1},
      {"widgets on both canvases",
       [](D& d) {
         d.label().anchoredPosition = {3, 4};
         d.banner().sizeDelta = {0, 90};
       },
       0, 2},
      {"more widgets moved than are kept apart",
       [](D& d) {
         for (int i = 0; i < 12; ++i) {
           GameObject* go = GameObject::Create("Spare");
           go->transform().SetParent(&d.panel().transform(), false);
           go->AddComponent<RectTransform>();
         }
         // Takes in the twelve new objects first, so that the count below comes from the scaling
         // alone.
         UI::Layout();
         // Panel now has 14 children: Button, Group and the 12 spares. Scaling each one exceeds
         // what is tracked singly, so the expected work turns from widgets into one whole canvas.
         for (int i = 0; i < d.panel().transform().childCount(); ++i)
           d.panel().transform().GetChild(i)->SetLocalScale({0.5f, 0.5f, 1});
       },
       1, 0},
      {"a widget moved, then switched off",
       [](D& d) {
         d.button().anchoredPosition = {60, -60};
         // Switching off needs the whole canvas, and that layout also covers the pending move, so
         // no single widget is counted.
         d.button().gameObject().SetActive(false);
       },
       1, 0},
      {"a widget moved, then destroyed",
       [](D& d) {
         d.button().anchoredPosition = {60, -60};
         GameObject::Destroy(&d.button().gameObject());
         // Carries out the destruction before the layout runs, so the layout meets a pending move
         // whose widget is already gone.
         World::Get().FlushDestroyed();
       },
       1, 0},
      {"a widget moved, then to another canvas",
       [](D& d) {
         d.button().anchoredPosition = {60, -60};
         // Both the canvas left behind and the one joined are laid out whole, hence 2, and the
         // earlier move adds nothing.
         d.button().transform().SetParent(&d.overlay().transform(), false);
       },
       2, 0},
      {"a widget moved, and the screen size",
       [](D& d) {
         d.label().anchoredPosition = {3, 4};
         Screen::SetSize(1024, 768);
       },
       2, 0},
      {"a widget switched off", [](D& d) { d.button().gameObject().SetActive(false); }, 1, 0},
      {"a switched-off widget moved",
       [](D& d) {
         d.button().gameObject().SetActive(false);
         // Uses up the whole canvas layout that switching off causes. The later move of the
         // inactive widget then shows up alone, as one placed tree.
         UI::Layout();
         d.button().anchoredPosition = {60, -60};
       },
       0, 1},
      {"a plain object switched off",
       [](D& d) { d.label().transform().parent()->gameObject().SetActive(false); }, 1, 0},
      {"a widget moved to another canvas",
       [](D& d) { d.button().transform().SetParent(&d.overlay().transform(), false); }, 2, 0},
      {"children reordered",
       [](D& d) { d.button().transform().SetParent(&d.panel().transform(), false); }, 1, 0},
      {"a graphic switched off",
       [](D& d) { d.panel().gameObject().GetComponent<Image>()->SetEnabled(false); }, 1, 0},
      {"a graphic added",
       [](D& d) { d.label().transform().parent()->gameObject().AddComponent<Image>(); }, 1, 0},
      {"a widget destroyed",
       [](D& d) {
         GameObject::Destroy(&d.button().gameObject());
         World::Get().FlushDestroyed();
       },
       1, 0},
      {"the scaler's reference size",
       [](D& d) {
         d.scaler().referenceResolution = {400, 300};
       },
       1, 0},
      {"the scaler's mode",
       [](D& d) { d.scaler().uiScaleMode = CanvasScaler::ScaleMode::kConstantPixelSize; }, 1, 0},
      {"a constant pixel size changed",
       [](D& d) {
         d.scaler().uiScaleMode = CanvasScaler::ScaleMode::kConstantPixelSize;
         // Absorbs the mode change, leaving the scale factor as the one thing measured.
         UI::Layout();
         d.scaler().scaleFactor = 2;
       },
       1, 0},
      {"the scaler's match mode",
       [](D& d) {
         // Makes the two ratios differ, 800/640 = 1.25 against 600/600 = 1. With the original
         // 640x480 both are 1.25 and a new match mode would not change the factor.
         d.scaler().referenceResolution = {640, 600};
         UI::Layout();
         d.scaler().screenMatchMode = CanvasScaler::ScreenMatchMode::kExpand;
       },
       1, 0},
      {"a scaler match that keeps the factor", [](D& d) { d.scaler().matchWidthOrHeight = 1; }, 0,
       0},
      {"the screen size", [](D&) { Screen::SetSize(1024, 768); }, 2, 0},
      {"a sorting order", [](D& d) { d.overlay().GetComponent<Canvas>()->sortingOrder = -1; }, 0,
       0},
      {"a canvas switched off", [](D& d) { d.overlay().SetActive(false); }, 0, 0},
      {"a canvas switched on again",
       [](D& d) {
         d.overlay().SetActive(false);
         // Separates switching off, which costs nothing, from switching on, which costs one
         // canvas.
         UI::Layout();
         d.overlay().SetActive(true);
       },
       1, 0},
      {"a canvas's own scale",
       [](D& d) {
         // Unlike a scaled widget, a scaled canvas counts as a whole tree even though it has a
         // RectTransform too.
         d.overlay().transform().SetLocalScale({2, 2, 1});
       },
       1, 0},
      {"a widget moved in a canvas inside the canvas",
       [](D& d) {
         d.panel().gameObject().AddComponent<Canvas>();
         UI::Layout();
         // With a canvas nested in Hud, the same move that costs one widget elsewhere costs two
         // whole canvas trees.
         d.button().anchoredPosition = {60, -60};
       },
       2, 0},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp before this body and runs TearDown after it, so this order
    // keeps the calls paired and gives each case a fresh scene.
    TearDown();
    SetUp();
    // Proves that nothing is pending before the change; otherwise leftover work would be blamed on
    // the case.
    EXPECT_EQ(LayoutAndCompare(), Work{});
    c.change(*this);
    EXPECT_EQ(LayoutAndCompare(), (Work{c.canvases, c.widgets}));
  }
}

TEST_F(DirtyLayout, FramesWithoutAScreenOrPointerLayNothingOut) {
  // Leaves a whole canvas layout pending, which the frames below must not carry out.
  button_->gameObject().SetActive(false);
  const long long before = UI::canvasesLaidOut();
  Step(3);  // no renderer attached, no pointer event
  EXPECT_EQ(UI::canvasesLaidOut(), before);
  // The pointer going down lays the changed tree out first, so the press sees it.
  Input::Press({640, 360});
  Step(1);
  EXPECT_EQ(UI::canvasesLaidOut(), before + 1);
  Input::Release({640, 360});
  Step(1);
  EXPECT_EQ(UI::canvasesLaidOut(), before + 1);
  // The same for a widget moved.
  panel_->anchoredPosition = {10, 10};
  // Read after the move, which only marks the panel; placing it waits for the next press.
  const long long placed = UI::widgetTreesPlaced();
  Step(3);
  EXPECT_EQ(UI::widgetTreesPlaced(), placed);
  Input::Press({640, 360});
  Step(1);
  EXPECT_EQ(UI::widgetTreesPlaced(), placed + 1);
  // The moved panel went through the single widget path, so the canvas count has not grown since
  // the first press.
  EXPECT_EQ(UI::canvasesLaidOut(), before + 1);
}
}  // namespace
