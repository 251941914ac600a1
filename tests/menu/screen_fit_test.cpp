// Screen fit and the scrolling background: the canvas match weight chosen from the aspect
// ratio cut to hundredths, and the background loop driven by the game's running time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/relacion_aspecto.h"
#include "menu/scroller.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "tests/engine_fixture.h"

namespace {

class ScreenFit : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetLogSink([this](LogLevel, const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    SetLogSink({});
    Screen::SetSize(1280, 720);
    EngineTest::TearDown();
  }
  // The match weight a canvas gets on a screen of w x h pixels.
  float MatchOn(int w, int h, bool menu) {
    Engine::Reset();
    Screen::SetSize(w, h);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0.77f;  // so that a weight of 0 shows it was set
    canvas->AddComponent<RelacionAspecto>()->activarMenu = menu;
    Step(1);
    return scaler->matchWidthOrHeight;
  }
  std::vector<std::string> log_;
};

TEST_F(ScreenFit, MatchWeightByCutAspectRatio) {
  struct Case {
    int w, h;
    float menu, game;
  };
  const Case cases[] = {
      {1601, 1000, 0.5f, 0},  // 1.60
      {1666, 1000, 0.8f, 0},  // 1.666 -> 1.66
      {2001, 1000, 0, 1},     // 2.00
      {1999, 1000, 0, 0},     // 1.99 is not 2
      {2051, 1000, 0.3f, 1},  // 2.05
      {2119, 1000, 0.3f, 1},  // 2.11
      {2166, 1000, 0.3f, 1},  // 2.1666 -> 2.16
      {2170, 1000, 0, 0},     // 2.17
      {1920, 1080, 0, 0},     // 16:9, 1.77
      {1024, 768, 0, 0},      // 4:3, 1.33
      {2340, 1080, 0.3f, 1},  // 19.5:9, 2.1666 -> 2.16
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_FLOAT_EQ(MatchOn(c.w, c.h, true), c.menu);
    EXPECT_FLOAT_EQ(MatchOn(c.w, c.h, false), c.game);
  }
}

TEST_F(ScreenFit, TheCutRatioIsLogged) {
  MatchOn(1666, 1000, true);
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.back(), "1.66");
}

TEST_F(ScreenFit, ACanvasWithoutAScalerIsLeftAlone) {
  Screen::SetSize(1666, 1000);
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RelacionAspecto>()->activarMenu = true;
  // A scaler elsewhere is not this canvas's.
  auto* other = GameObject::Create("Otro")->AddComponent<CanvasScaler>();
  other->matchWidthOrHeight = 0.25f;
  Step(1);
  EXPECT_FLOAT_EQ(other->matchWidthOrHeight, 0.25f);
  EXPECT_EQ(canvas->GetComponent<CanvasScaler>(), nullptr);
}

TEST_F(ScreenFit, TheChoiceIsMadeOnceWhenTheCanvasStarts) {
  EXPECT_FLOAT_EQ(MatchOn(1666, 1000, true), 0.8f);
  auto* scaler = GameObject::Find("Canvas")->GetComponent<CanvasScaler>();
  Screen::SetSize(2001, 1000);
  Step(5);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.8f);
}

class Scrolling : public EngineTest {
 protected:
  // A background at (3, -2) with its second tile one tile to its left.
  Scroller* Make(float speed, float tile) {
    GameObject* go = GameObject::Create("Fondo");
    go->transform().SetPosition({3, -2, 4});
    first_ = go->AddComponent<SpriteRenderer>();
    first_->sprite = &a_;
    auto* s = go->AddComponent<Scroller>();
    s->scrollSpeed = speed;
    s->tileSize = tile;
    GameObject* second = GameObject::Create("Fondo 2");
    second->transform().SetParent(&go->transform(), false);
    second->transform().SetLocalPosition({-tile, 0, 0});
    s->fondo2 = second->AddComponent<SpriteRenderer>();
    return s;
  }
  // Runs to the running time t (frames of 0.25 s, exact in binary).
  static void RunTo(double t) {
    while (Time::time + 1e-9 < t) Engine::RunFrame(0.25f);
  }
  Sprite a_{"a"}, b_{"b"};
  SpriteRenderer* first_ = nullptr;
};

TEST_F(Scrolling, SlidesOneTileThenStartsOver) {
  Scroller* s = Make(2, 10);
  struct Case {
    double t;
    float x;
  };
  for (const Case c : {Case{1, 5}, Case{4, 11}, Case{4.75, 12.5f}, Case{5, 3}, Case{6, 5}}) {
    SCOPED_TRACE(c.t);
    RunTo(c.t);
    const Vector3 p = s->transform().position();
    EXPECT_NEAR(p.x, c.x, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, -2);
    EXPECT_FLOAT_EQ(p.z, 0);
  }
}

TEST_F(Scrolling, ANegativeSpeedSlidesLeftWithinTheSameTile) {
  Scroller* s = Make(-2, 10);
  RunTo(1);
  EXPECT_NEAR(s->transform().position().x, 3 + 8, 1e-4f);
}

TEST_F(Scrolling, FollowsTheRunningTimeNotTheObjectsAge) {
  RunTo(3);
  Scroller* s = Make(2, 10);  // made late, as a menu loaded again
  RunTo(3.25);
  EXPECT_NEAR(s->transform().position().x, 3 + 6.5f, 1e-4f);
}

TEST_F(Scrolling, TheSecondTileShowsTheFirstTilesSpriteFromTheNextFrame) {
  Scroller* s = Make(1, 10);
  Step(1);
  EXPECT_EQ(s->fondo2->sprite, &a_);
  first_->sprite = &b_;  // the level select swaps the background
  Step(1);
  EXPECT_EQ(s->fondo2->sprite, &b_);
}

}  // namespace
