// Camera and widget tweens: they reach their targets in scaled time, touch only their own value
// and die with their object.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "tests/platform/render/render_test_support.h"

namespace {
class WidgetTweens : public RenderTest {};

TEST_F(WidgetTweens, ReachTheirTargetsAndLeaveTheOtherAxisFree) {
  GameObject* go = GameObject::Create("w");
  auto* rt = go->AddComponent<RectTransform>();
  auto* image = go->AddComponent<Image>();
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  rt->anchoredPosition = {10, 20};
  TweenAnchorPosY(*rt, -81.5f, 0.5f).SetEase(Ease::kLinear);
  TweenFade(*image, 0, 0.5f);
  TweenFillAmount(*image, 0.25f, 0.5f);
  TweenOrthoSize(*cam, 8, 1.0f);
  StepSeconds(0.25f);
  EXPECT_NEAR(rt->anchoredPosition.y, 20 + (-81.5f - 20) * 0.5f, 1.0f);
  rt->anchoredPosition.x = 99;  // other code may move x meanwhile
  StepSeconds(1.0f);
  EXPECT_EQ(rt->anchoredPosition, (Vector2{99, -81.5f}));
  EXPECT_FLOAT_EQ(image->color.a, 0);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 8);

  TweenAnchorPos(*rt, {0, 0}, 1.0f);
  TweenAnchorPosX(*rt, 40, 1.0f);
  Time::timeScale = 0;  // paused: tweens wait
  StepSeconds(2);
  EXPECT_EQ(rt->anchoredPosition, (Vector2{99, -81.5f}));
  Time::timeScale = 1;
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0);
}

TEST_F(WidgetTweens, DieWithTheirObject) {
  GameObject* go = GameObject::Create("w");
  auto* rt = go->AddComponent<RectTransform>();
  TweenHandle h = TweenAnchorPos(*rt, {100, 100}, 1.0f);
  Step(2);
  EXPECT_TRUE(h.IsActive());
  GameObject::Destroy(go);
  Step(2);  // would write into freed memory if the tween lived on
  EXPECT_FALSE(h.IsActive());
}
}  // namespace
