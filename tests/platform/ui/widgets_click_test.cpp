// Pointer routing to widgets: the topmost interactable button under the release gets the
// click; dimmed and hidden buttons are passed over, panels block, texts let clicks through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/platform/render/render_test_support.h"

namespace {
class WidgetClicks : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  // An image at (x, y) bottom-left, size w x h, drawn after everything made before it.
  GameObject* Box(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(parent ? parent : &canvas_->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    go->AddComponent<Image>();
    return go;
  }
  Button* MakeButton(const std::string& name, float x, float y, float w, float h) {
    GameObject* go = Box(name, nullptr, x, y, w, h);
    Button* b = go->AddComponent<Button>();
    b->onClick.AddListener([this, name] { clicks_.push_back(name); });
    return b;
  }
  GameObject* canvas_ = nullptr;
  std::vector<std::string> clicks_;
};

TEST_F(WidgetClicks, TopmostInteractableButtonTakesTheClick) {
  Button* below = MakeButton("below", 100, 100, 200, 200);
  Button* above = MakeButton("above", 150, 150, 200, 200);
  Click({200, 200});  // overlap
  Click({120, 120});  // only below
  Click({500, 500});  // nothing
  EXPECT_EQ(clicks_, (std::vector<std::string>{"above", "below"}));

  clicks_.clear();
  above->SetInteractable(false);
  Click({200, 200});
  above->SetInteractable(true);
  above->gameObject().SetActive(false);
  Click({200, 200});
  above->gameObject().SetActive(true);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"below", "below"}));
  EXPECT_EQ(UI::ButtonAt({120, 120}), below);
  // With its Button switched off the top image is a plain picture: it blocks.
  above->SetEnabled(false);
  Click({200, 200});
  EXPECT_EQ(clicks_.size(), 2u);
  EXPECT_EQ(UI::ButtonAt({200, 200}), nullptr);
}

TEST_F(WidgetClicks, PanelsBlockAndNonTargetsLetThrough) {
  MakeButton("button", 100, 100, 200, 200);
  GameObject* panel = Box("panel", nullptr, 0, 0, 150, 150);  // covers the button's corner
  Click({120, 120});
  EXPECT_TRUE(clicks_.empty());
  panel->GetComponent<Image>()->raycastTarget = false;
  Click({120, 120});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"button"}));
  EXPECT_FALSE(UI::IsPointerOverWidget({500, 500}));
  EXPECT_TRUE(UI::IsPointerOverWidget({120, 120}));
}

TEST_F(WidgetClicks, ChildrenOfAButtonClickIt) {
  MakeButton("button", 100, 100, 200, 200);
  GameObject* b = GameObject::Find("button");
  Box("icon", &b->transform(), 50, 50, 20, 20);  // an image child, raycast target
  GameObject* label = GameObject::Create("label");
  label->transform().SetParent(&b->transform(), false);
  label->AddComponent<RectTransform>()->sizeDelta = {400, 400};
  label->AddComponent<Text>()->text = "Go";  // texts catch nothing by default
  Click({155, 155});
  Click({290, 290});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"button", "button"}));
}

TEST_F(WidgetClicks, ReleaseMustEndOnThePressedButton) {
  MakeButton("a", 0, 0, 100, 100);
  MakeButton("b", 200, 0, 100, 100);
  UI::HandlePointer({true, true, false, {50, 50}});
  UI::HandlePointer({false, true, false, {250, 50}});
  UI::HandlePointer({false, false, true, {250, 50}});
  EXPECT_TRUE(clicks_.empty());
  // A press on nothing and a release on a button is no click either.
  UI::HandlePointer({true, true, false, {500, 500}});
  UI::HandlePointer({false, false, true, {50, 50}});
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(WidgetClicks, APartOfAButtonPastTheScreenEdgeTakesNoPress) {
  // 800x600: the button reaches 100 pixels past the right edge and below the bottom.
  MakeButton("edge", 700, -100, 200, 200);
  const struct {
    Vector2 at;
    bool clicks;
  } cases[] = {
      {{750, 50}, true},  {{799, 0}, true},    {{800, 50}, false}, {{850, 50}, false},
      {{750, -1}, false}, {{750, -50}, false}, {{-1, 50}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
    clicks_.clear();
    Click(c.at);
    EXPECT_EQ(clicks_.size(), c.clicks ? 1u : 0u);
    EXPECT_EQ(UI::ButtonAt(c.at) != nullptr, c.clicks);
    EXPECT_EQ(UI::IsPointerOverWidget(c.at), c.clicks);
  }
}

TEST_F(WidgetClicks, ActionsRunInOrderAndDimmingTintsTheImage) {
  Button* b = MakeButton("b", 0, 0, 100, 100);
  std::vector<int> order;
  b->onClick.AddListener([&] { order.push_back(2); });
  b->onClick.AddListener([&] { order.push_back(3); });
  Click({50, 50});
  EXPECT_EQ(order, (std::vector<int>{2, 3}));
  EXPECT_EQ(clicks_.size(), 1u);

  Image* image = b->gameObject().GetComponent<Image>();
  image->color = {1, 0, 0, 1};
  EXPECT_EQ(image->drawColor(), (Color{1, 0, 0, 1}));
  b->SetInteractable(false);
  const Color dim = image->drawColor();
  EXPECT_LT(dim.r, 1.0f);
  EXPECT_LT(dim.a, 1.0f);
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));  // the authored colour is kept
  b->SetInteractable(true);
  EXPECT_EQ(image->drawColor(), (Color{1, 0, 0, 1}));

  // Made in the other order, outside a build: the button still finds its image.
  GameObject* late = GameObject::Create("late");
  late->AddComponent<RectTransform>();
  Button* lb = late->AddComponent<Button>();
  Image* li = late->AddComponent<Image>();
  lb->SetInteractable(false);
  EXPECT_EQ(lb->image, li);
  EXPECT_LT(li->drawColor().a, 1.0f);
}

TEST_F(WidgetClicks, DestroyedPressedButtonIsNotClicked) {
  Button* b = MakeButton("b", 0, 0, 100, 100);
  UI::HandlePointer({true, true, false, {50, 50}});
  GameObject::Destroy(&b->gameObject());
  Step(1);
  UI::HandlePointer({false, false, true, {50, 50}});
  EXPECT_TRUE(clicks_.empty());
}

// Watches the raw pointer the way world input handling does.
class PressWatcher : public Component {
 public:
  int presses = 0;
  void Update() override { presses += Input::GetMouseButtonDown(0); }
};

TEST_F(WidgetClicks, InputLayerPointerClicksAndTheWorldStillSeesThePress) {
  MakeButton("b", 0, 0, 100, 100);
  auto* watcher = GameObject::Create("watcher")->AddComponent<PressWatcher>();
  Input::Press({50, 50});
  Step(1);
  EXPECT_TRUE(clicks_.empty());  // clicks come on release
  EXPECT_EQ(watcher->presses, 1);
  Input::Release({60, 40});
  Step(1);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"b"}));
  // A press and release fed before one frame click in that frame.
  Input::Press({10, 10});
  Input::Release({10, 10});
  Step(1);
  EXPECT_EQ(clicks_.size(), 2u);
  EXPECT_EQ(watcher->presses, 2);
}

TEST_F(WidgetClicks, SliderFollowsTheDragWithinItsRange) {
  GameObject* go = Box("slider", nullptr, 100, 100, 200, 20);
  auto* slider = go->AddComponent<Slider>();
  slider->minValue = -80;
  slider->maxValue = 0;
  slider->SetValueWithoutNotify(-80);
  GameObject* fill = Box("fill", &go->transform(), 0, 0, 0, 0);
  slider->fillRect = fill->GetComponent<RectTransform>();
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  UI::HandlePointer({true, true, false, {200, 110}});  // middle
  EXPECT_FLOAT_EQ(slider->value(), -40);
  UI::HandlePointer({false, true, false, {250, 300}});  // held, moved off vertically
  EXPECT_FLOAT_EQ(slider->value(), -20);
  UI::HandlePointer({false, false, true, {900, 300}});  // released past the end
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(changes, (std::vector<float>{-40, -20, 0}));
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);

  UI::HandlePointer({false, true, false, {100, 110}});  // no longer dragging
  EXPECT_FLOAT_EQ(slider->value(), 0);
  slider->SetValue(5);  // clamped, unchanged: no call
  EXPECT_EQ(changes.size(), 3u);
  slider->wholeNumbers = true;
  slider->SetValue(-12.6f);
  EXPECT_FLOAT_EQ(slider->value(), -13);
}
}  // namespace
