// The last shot's trace as a player sees it: marks along the flight every 0.05 s up to the
// first contact, a bigger one where the ability fired, kept until the next launch and cleared
// by a restart, the next level and an exit.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "slingshot/ball.h"
#include "slingshot/shot_trace.h"
#include "tests/play_aids/scripted_fixture.h"

namespace {
using play_aids_test::ScriptedPlayTest;
using ::testing::IsEmpty;

class ShotTraceTest : public ScriptedPlayTest {
 protected:
  static ShotTrace& Trace() { return *Gm().shotTrace; }
  static int Marks() { return CanvasGameManager::gm ? Trace().MarksShown() : 0; }
  // The shown small marks, in the order they were laid.
  static std::vector<Vector2> MarkPositions() {
    std::vector<Vector2> out;
    for (const GameObject* m : Trace().marks)
      if (m->activeSelf()) out.push_back(m->transform().position().xy());
    return out;
  }
  // Shoots character 1 of level 1 and keeps, frame by frame, where the character was and how
  // many marks showed, until it is retired or `seconds` have passed.
  struct Flight {
    std::vector<Vector2> path;
    std::vector<int> marks;
    std::vector<int> frames;  // frames run since the release, the release frame included
    int contactFrame = -1;    // the first frame after which the character had touched something
  };
  Flight ShootAndWatch(int character, Vector2 pull, double seconds) {
    Flight f;
    const int shot = game.Shoot(character, pull);
    EXPECT_TRUE(game.StepUntilDone(shot));
    EXPECT_TRUE(game.player().lastShot().launched);
    GameObject* ball = Gm().LastLaunched();
    const int release = game.player().lastShot().releaseFrame;
    auto sample = [&] {
      f.path.push_back(ball->transform().position().xy());
      f.marks.push_back(Marks());
      f.frames.push_back(Time::frameCount - release);
    };
    sample();
    for (int i = 0; i < seconds * 60 && ball->activeSelf(); ++i) {
      game.Step();
      sample();
      if (f.contactFrame < 0 && !Trace().Following()) f.contactFrame = i;
    }
    return f;
  }
};

TEST_F(ShotTraceTest, MarksFollowTheFlightUntilItsFirstContactAndStayUntilTheNextLaunch) {
  ASSERT_TRUE(game.Start({.level = 1, .seed = 2}));
  const Flight f = ShootAndWatch(1, {-2.4f, -0.8f}, 6);
  ASSERT_GT(f.contactFrame, 30) << "the character flies for a while before it hits";
  // One mark where the character was let go, then one every 0.05 s: three frames of 1/60 s.
  for (int i = 0; i < f.contactFrame; ++i)
    EXPECT_EQ(f.marks[i], 1 + f.frames[i] / 3) << "frame " << f.frames[i];
  const std::vector<Vector2> marks = MarkPositions();
  const Ball& ball = *Gm().pelotas[3]->GetComponent<Ball>();
  EXPECT_LT(Vector2::Distance(marks.front(), ball.anchorPos + Vector2{-2.4f, -0.8f}.normalized() *
                                                                  Ball::kGrabRadius),
            1e-3f);
  // Every later mark lies on the path the character took.
  for (size_t k = 1; k < marks.size(); ++k) {
    float nearest = 1e9f;
    for (Vector2 p : f.path) nearest = std::min(nearest, Vector2::Distance(marks[k], p));
    EXPECT_LT(nearest, 1e-3f) << "mark " << k;
  }
  // After the hit no mark is added, and the trace stays while the next character is chosen.
  const int laid = f.marks[static_cast<size_t>(f.contactFrame)];
  EXPECT_EQ(f.marks.back(), laid);
  game.StepSeconds(2);
  EXPECT_EQ(Marks(), laid);
  const std::vector<Vector2> first = MarkPositions();

  // A pull too weak to launch keeps it; the next launch replaces it with its own.
  ASSERT_TRUE(game.StepUntilDone(game.Shoot(2, {-0.5f, 0})));
  EXPECT_FALSE(game.player().lastShot().launched);
  EXPECT_EQ(MarkPositions(), first);
  const Flight g = ShootAndWatch(2, {-2.4f, 0.4f}, 0.5);
  EXPECT_EQ(g.marks.front(), 1);
  EXPECT_NE(MarkPositions().front().y, first.front().y) << "the old marks are gone";
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

TEST_F(ShotTraceTest, TheAbilityLeavesABiggerMarkWhereItFiredAndTheTraceGoesOn) {
  // Kind 1 speeds up when its ability fires and keeps flying.
  const int level = LevelWithFirstKind(1);
  ASSERT_GT(level, 0) << "no shipped level starts with a kind-1 character";
  ASSERT_TRUE(game.Start({.level = level, .seed = 4}));
  game.Step();
  ASSERT_NE(Trace().abilityMark, nullptr);
  EXPECT_FALSE(Trace().abilityMark->activeSelf());
  const int shot = game.Shoot(1, {-2.4f, -0.9f}, 0.4f);
  Run(shot);
  GameObject* ball = Gm().pelotas[3];
  // The press is made 0.4 s after the release, where the character is at that moment.
  const int marksAtAbility = Marks();
  EXPECT_TRUE(Trace().abilityMark->activeSelf());
  EXPECT_LT(Vector2::Distance(Trace().abilityMark->transform().position().xy(),
                              ball->transform().position().xy()),
            1.0f);
  game.StepSeconds(0.2);
  EXPECT_GT(Marks(), marksAtAbility + 2) << "the flight after the ability is traced too";
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

// Each way of leaving the attempt takes the trace with it.
TEST_F(ShotTraceTest, RestartNextLevelAndExitClearIt) {
  struct Case {
    const char* what;
    std::vector<const char*> clicks;  // after a first shot of level 1 and 4 s of flight
    bool wins;                        // a second shot wins first (for the next level)
  };
  const Case cases[] = {
      {"restart from the pause panel", {"Boton pausa", "Pausa/Reiniciar"}, false},
      {"exit from the pause panel", {"Boton pausa", "Pausa/Salir"}, false},
      {"next level after a win", {"Boton continuar", "Boton siguiente nivel"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(game.Start({.level = 1, .seed = 1}));
    Run(game.Shoot(1, {-2.4f, -0.8f}));
    game.StepSeconds(4);
    if (c.wins) {
      Run(game.Shoot(2, {-2.4f, -0.6f}));
      game.StepSeconds(4);
      ASSERT_TRUE(game.Status().won);
    }
    ASSERT_GT(Marks(), 10);
    for (const char* target : c.clicks) {
      Run(game.Click(target));
      game.StepSeconds(2.5);
    }
    if (SceneManager::ActiveSceneName() == "Gameplay") {
      EXPECT_EQ(Marks(), 0);
    } else {
      // The menu holds no trace, and the level opened again starts without one.
      EXPECT_EQ(GameObject::Find("Rastro"), nullptr);
      EXPECT_TRUE(game.Start({.level = 1, .seed = 1}));
      game.StepSeconds(3);
      EXPECT_EQ(Marks(), 0);
    }
    EXPECT_THAT(game.player().problems(), IsEmpty());
  }
}

}  // namespace
