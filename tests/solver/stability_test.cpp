// The stability check on fixture levels: a level that stands passes; one whose enemy drops
// onto the ground, whose tank falls, or whose structure tips over fails with the first fault;
// the watch counts a piece that leaves the camera's view once, but not the pieces gliding
// in from outside it; and a structure still creeping at the end of the opening is not at rest.
#include "solver/stability.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/game_content.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "scenes/game_boot.h"
#include "scripted_play/scripted_game.h"
#include "services/ads.h"
#include "solver/piece_watch.h"
#include "tests/solver/solver_fixture.h"

namespace {

using namespace solver_test;

// Extra levels, 4 and on.
nlohmann::json EnemyDropped() {
  nlohmann::json l = SolverAssets::Level("one_shot");
  l["posicionesEnemigos"][0]["posicionesEnemigos"] = {6, -3.0, 0};  // 1.5 above the ground
  return l;
}
nlohmann::json TankDropped() {
  nlohmann::json l = SolverAssets::Level("one_shot");
  l["posicionesTanques"] = {
      {{"posicionesTanques", {12, 0, 0}}, {"rotacionTanques", 0}, {"isKinematic", false}}};
  return l;
}
constexpr int kEnemyDropped = 4, kTankDropped = 5;

class StabilityCheck : public SolverContentTest {
 protected:
  StabilityCheck() : SolverContentTest({EnemyDropped(), TankDropped()}) {}
};

TEST_F(StabilityCheck, JudgesEachFixtureLevel) {
  struct Case {
    int level;
    bool stable;
    const char* reason;  // start of the first fault
  };
  for (const Case c :
       {Case{kOneShot, true, ""}, Case{kSealed, true, ""},
        Case{kTopples, false, "block 2 broke at "}, Case{kEnemyDropped, false, "enemy 1 died at "},
        Case{kTankDropped, false, "tank 1 went off at "}}) {
    SCOPED_TRACE(c.level);
    const StabilityReport r = CheckLevelStability(c.level);
    EXPECT_EQ(r.stable, c.stable) << r.reason;
    EXPECT_EQ(r.reason.rfind(c.reason, 0), 0u) << r.reason;
    EXPECT_LE(r.maxSpeed, c.stable ? kRestSpeed : 1000);
    EXPECT_EQ(r.enemiesDied, c.level == kEnemyDropped ? 1 : 0);
    EXPECT_EQ(r.tanksExploded, c.level == kTankDropped ? 1 : 0);
    EXPECT_EQ(r.leftFrame, 0);
  }
  // The same level checked twice in one process gives the same report.
  EXPECT_EQ(CheckLevelStability(kTopples).reason, CheckLevelStability(kTopples).reason);
  // The level is left open as the check ended: the plank that broke is gone from view.
  ASSERT_NE(CanvasGameManager::gm, nullptr);
  const GameObject* plank = CanvasGameManager::gm->objectPooling->listBloques.at(1);
  EXPECT_FALSE(plank->activeInHierarchy());
}

TEST_F(StabilityCheck, APieceCountsOnceWhenItLeavesTheView) {
  ScriptedGame game;
  ASSERT_TRUE(game.Start({.level = kSealed, .seed = 1, .dt = kSolverDt}));
  PieceWatch watch;
  // The pieces glide in from outside the view: that is no leaving.
  for (int f = 0; f < 300; ++f) {
    game.Step(1);
    watch.Observe();
  }
  ASSERT_EQ(watch.LeftFrame(), 0);
  ASSERT_TRUE(watch.events().empty());
  // Carried far off to the right by hand: one leaving, then nothing more.
  GameObject* roof = CanvasGameManager::gm->objectPooling->listBloques[3];
  roof->transform().SetPosition({200, 40, 0});
  watch.Observe();
  watch.Observe();
  EXPECT_EQ(watch.LeftFrame(), 1);
  ASSERT_EQ(watch.events().size(), 1u);
  EXPECT_EQ(Describe(watch.events()[0]).rfind("block 4 left the frame at 6.00 s (200.0, 40.0)", 0),
            0u)
      << Describe(watch.events()[0]);
  EXPECT_EQ(watch.BlocksBroken(), 0);
}

// A structure still creeping when the opening ends is not at rest, however slow the creep: the
// roof of the sealed level is pushed along at a fixed speed through the last second, as a
// block sliding off a ledge would be.
TEST_F(StabilityCheck, APieceStillCreepingAtTheEndIsNotAtRest) {
  struct Case {
    float creep;  // units per second
    bool stable;
  };
  for (const Case c : {Case{0.0f, true}, Case{0.04f, true}, Case{0.06f, false}, Case{0.3f, false},
                       Case{2.0f, false}}) {
    SCOPED_TRACE(c.creep);
    Engine::Reset();
    Ads::ResetProgressState();
    Random::InitState(1);
    ASSERT_TRUE(OpenGameplayLevel(kSealed));
    PieceWatch watch;
    int frames = 0;
    const StabilityReport r = RunStabilityCheck(watch, [&] {
      Engine::RunFrame(kSolverDt);
      // From 5 s on: the pieces have long finished gliding in.
      if (static_cast<float>(++frames) * kSolverDt < 5.0f) return;
      Rigidbody2D* roof =
          CanvasGameManager::gm->objectPooling->listBloques[3]->GetComponent<Rigidbody2D>();
      ASSERT_NE(roof, nullptr);
      roof->SetVelocity({c.creep, 0});
    });
    EXPECT_EQ(frames, 300) << "6 s of frames of 0.02 s";
    EXPECT_EQ(r.stable, c.stable) << r.reason;
    EXPECT_NEAR(r.maxSpeed, c.creep, 0.002f);
    if (c.stable) {
      EXPECT_EQ(r.reason, "");
    } else {
      char reason[64];
      std::snprintf(reason, sizeof reason, "still moving at 6 s: %.2f units/s", c.creep);
      EXPECT_EQ(r.reason, reason);
    }
    EXPECT_EQ(r.blocksBroken + r.enemiesDied + r.tanksExploded + r.leftFrame, 0);
  }
}

// The view the watch judges by: the main camera's rectangle, shrunk by the margin on every side.
TEST(MainView, APointIsInsideTheViewShrunkByTheMargin) {
  Engine::Reset();
  Screen::SetSize(1600, 900);  // 16:9: the half width is 16/9 of the half height
  EXPECT_FALSE(InMainView({0, 0})) << "no camera, no view";
  GameObject* eye = GameObject::Create("Camara");
  eye->transform().SetPosition({10, 2, -10});
  eye->AddComponent<Camera>()->orthographicSize = 9;  // half extents 16 x 9
  struct Case {
    Vector2 at;
    float margin;
    bool inside;
  };
  for (const Case c :
       {Case{{10, 2}, 0, true}, Case{{25.9f, 2}, 0, true}, Case{{26.1f, 2}, 0, false},
        Case{{-5.9f, 2}, 0, true}, Case{{-6.1f, 2}, 0, false}, Case{{10, 10.9f}, 0, true},
        Case{{10, 11.1f}, 0, false}, Case{{10, -6.9f}, 0, true}, Case{{10, -7.1f}, 0, false},
        Case{{24.9f, 2}, 1, true}, Case{{25.1f, 2}, 1, false}, Case{{-4.9f, 2}, 1, true},
        Case{{-5.1f, 2}, 1, false}, Case{{10, 9.9f}, 1, true}, Case{{10, 10.1f}, 1, false},
        Case{{10, -5.9f}, 1, true}, Case{{10, -6.1f}, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y << " margin " << c.margin);
    EXPECT_EQ(InMainView(c.at, c.margin), c.inside);
  }
  Engine::Reset();
  Screen::SetSize(1280, 720);
}

}  // namespace
