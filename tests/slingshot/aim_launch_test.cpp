// Aiming and launch through injected pointer input on the real gameplay scene: launch speed and
// direction from the pull, the slide back, the play-state gate, band, pouch and preview.
#include <cmath>

#include "platform/render/line_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/button.h"
#include "tests/slingshot/slingshot_fixture.h"

namespace slingshot_test {
namespace {

class AimLaunchTest : public SlingshotTest {};

TEST_F(AimLaunchTest, FullPullLaunchesAtMaxPotenciaAwayFromThePointer) {
  CanvasGameManager& gm = Open();
  Ball& ball = Load(1);
  ASSERT_TRUE(ball.isPickable);
  EXPECT_EQ(ball.anchorPos, kAnchor);
  // Far outside the grab radius: the character stays on the circle, the direction follows the
  // pointer.
  const Vector2 offset{-6, -2};
  Aim(offset);
  EXPECT_NEAR((ball.transform().position().xy() - kAnchor).magnitude(), 2.5f, 1e-3f);
  EXPECT_NEAR(ball.force, 25, 1e-3f);
  EXPECT_NEAR(ball.direction.x, offset.x, 1e-3f);
  EXPECT_NEAR(ball.direction.y, offset.y, 1e-3f);
  Release();

  const Vector2 v = Body(ball).velocity();
  const Vector2 expected = -offset.normalized() * 25;
  EXPECT_NEAR(v.x, expected.x, 1e-3f);          // no drag in x
  EXPECT_NEAR(v.y, expected.y, 9.81f * 0.04f);  // at most two steps of gravity
  EXPECT_FALSE(ball.isPickable);
  EXPECT_EQ(gm.spawn, 3);
  EXPECT_FALSE(Circle(ball).isTrigger);
  EXPECT_FLOAT_EQ(Circle(ball).radius, 1);
  EXPECT_FLOAT_EQ(Body(ball).gravityScale(), 1);
  EXPECT_TRUE(ball.trailRenderer->enabled());
  EXPECT_FALSE(ball.cuero->activeSelf());
  EXPECT_FALSE(gm.isPickable2);
  EXPECT_FALSE(gm.line->enabled());
  EXPECT_FALSE(Camara::camara->activador2);
  // The used character's button has left the bar.
  EXPECT_FALSE(gm.botonesPersonajes[0]->gameObject().activeSelf());
  EXPECT_EQ(AuthoringErrorCount(), 0);
}

TEST_F(AimLaunchTest, LaunchSpeedFollowsTheSquaredPull) {
  // force = 5 + pull^2 (maxPotencia - 5) / 6.25; a launch needs more than 8.5.
  struct Case {
    float pull, maxPotencia;
    bool launches;
  };
  for (const Case c : {Case{1.0f, 25, false}, Case{1.1f, 25, true}, Case{2.5f, 25, true},
                       Case{0.95f, 25, false}, Case{0.95f, 30, true}, Case{0.9f, 30, false}}) {
    SCOPED_TRACE(testing::Message() << "pull " << c.pull << " max " << c.maxPotencia);
    Engine::Reset();
    Open();
    gm_->maxPotencia = c.maxPotencia;
    Ball& ball = Load(1);
    Aim({-c.pull, 0});
    const float force = 5 + c.pull * c.pull * (c.maxPotencia - 5) / 6.25f;
    EXPECT_NEAR(ball.force, force, 1e-3f);
    Release();
    EXPECT_EQ(gm_->spawn, c.launches ? 3 : 4);
    if (c.launches) {
      EXPECT_NEAR(Body(ball).velocity().x, force, 1e-3f);
    }
  }
}

TEST_F(AimLaunchTest, WeakReleaseSlidesBackAndIsGrabbableAgain) {
  CanvasGameManager& gm = Open();
  Ball& ball = Load(1);
  Aim({-0.8f, 0.3f});
  EXPECT_TRUE(gm.line->enabled());
  EXPECT_TRUE(ball.cuero->activeSelf());
  Release();
  EXPECT_FALSE(ball.isPickable);
  EXPECT_TRUE(gm.line->enabled());  // the band stays during the slide
  StepSeconds(0.1f);
  const float halfway = (ball.transform().position().xy() - kAnchor).magnitude();
  EXPECT_GT(halfway, 0.01f);
  EXPECT_LT(halfway, 0.85f);
  StepSeconds(0.15f);
  EXPECT_NEAR(ball.transform().position().x, kAnchor.x, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, kAnchor.y, 1e-4f);
  EXPECT_TRUE(ball.isPickable);
  EXPECT_FALSE(ball.cuero->activeSelf());
  EXPECT_FALSE(gm.line->enabled());
  EXPECT_FALSE(gm.isPickable2);
  EXPECT_TRUE(Camara::camara->activador2);
  EXPECT_EQ(gm.spawn, 4);
  EXPECT_TRUE(Circle(ball).isTrigger);
  EXPECT_FLOAT_EQ(Body(ball).gravityScale(), 0);
  // And a proper pull now launches.
  Shoot({-2.5f, 0});
  EXPECT_EQ(gm.spawn, 3);
}

TEST_F(AimLaunchTest, OnlyTimeScaleOneLaunchesOrAims) {
  CanvasGameManager& gm = Open();
  Ball& ball = Load(1);
  Aim({-2.5f, -1});
  ASSERT_GT(ball.force, 8.5f);
  Time::timeScale = 0.99f;
  Release();
  EXPECT_EQ(gm.spawn, 4);
  EXPECT_FALSE(ball.isPickable);
  StepSeconds(0.5f);
  EXPECT_NEAR((ball.transform().position().xy() - kAnchor).magnitude(), 0, 1e-4f);
  EXPECT_TRUE(ball.isPickable);

  // Under the play lock a drag does not move the character either.
  Aim({-2, 0});
  EXPECT_NEAR((ball.transform().position().xy() - kAnchor).magnitude(), 0, 1e-4f);
  Release();
  EXPECT_EQ(gm.spawn, 4);
}

TEST_F(AimLaunchTest, FirstEventSeesNoPullAndTinyPullsShowNoBand) {
  CanvasGameManager& gm = Open();
  Ball& ball = Load(1);
  Aim({-2, 0.5f}, /*events=*/1);
  EXPECT_FLOAT_EQ(ball.force, 5);  // the character was still at the anchor
  EXPECT_FLOAT_EQ(gm.sizeLine, 0);
  EXPECT_FALSE(gm.line->enabled());
  EXPECT_FALSE(ball.cuero->activeSelf());
  Release();
  StepSeconds(0.3f);

  Aim({-0.09f, 0.09f}, /*events=*/5);  // pull^2 = 0.0162
  EXPECT_NEAR(gm.sizeLine, 0.0162f, 1e-4f);
  EXPECT_FALSE(gm.line->enabled());
  EXPECT_FALSE(ball.cuero->activeSelf());
  EXPECT_FALSE(gm.isPickable2);
  Release();
  StepSeconds(0.3f);

  Aim({-0.2f, 0}, /*events=*/2);
  EXPECT_TRUE(gm.line->enabled());
  EXPECT_TRUE(gm.line2->enabled());
  EXPECT_TRUE(gm.isPickable2);
  EXPECT_TRUE(ball.cuero->activeSelf());
}

TEST_F(AimLaunchTest, PullStraightDownShortensTheLeashAndNeverLaunches) {
  CanvasGameManager& gm = Open();
  Ball& ball = Load(1);
  Aim({0.1f, -3}, /*events=*/4);  // about -88 degrees
  EXPECT_FLOAT_EQ(ball.radio, 0.7f);
  EXPECT_FLOAT_EQ(ball.force, 7);
  EXPECT_NEAR((ball.transform().position().xy() - kAnchor).magnitude(), 0.7f, 1e-3f);
  Release();
  EXPECT_EQ(gm.spawn, 4);
  StepSeconds(0.3f);
  // Outside the sector the full radius comes back.
  Aim({-3, 0}, /*events=*/3);
  EXPECT_FLOAT_EQ(ball.radio, 2.5f);
  EXPECT_NEAR((ball.transform().position().xy() - kAnchor).magnitude(), 2.5f, 1e-3f);
}

TEST_F(AimLaunchTest, PreviewDotsPredictTheFlight) {
  CanvasGameManager& gm = Open();
  gm.activarHabil1 = true;
  Ball& ball = Load(1);
  ClearTheWorld();
  const uint64_t made = World::Get().objectsCreated();
  Aim({-2.5f, -1.2f});
  EXPECT_EQ(World::Get().objectsCreated(), made);  // pooled dots only
  // Every drag event lays 28 dots: three hidden at the character, then the 25 of 0, 0.12 ..
  // 2.88 s of predicted flight, which all show.
  std::vector<Vector2> predicted;
  for (GameObject* d : ActiveIn(4)) predicted.push_back(d->transform().position().xy());
  ASSERT_EQ(predicted.size(), 25u);
  Release();
  EXPECT_TRUE(ActiveIn(4).empty());
  // The flight passes through the dots of its first second (0.12 s apart; Box2D integrates in
  // 0.02 s steps and the samples are 1/60 s apart, so a little distance is allowed).
  std::vector<Vector2> flight;
  for (int i = 0; i < 70; ++i) {
    flight.push_back(ball.transform().position().xy());
    Step(1);
  }
  int passed = 0;
  for (Vector2 p : predicted) {
    float nearest = 1e9f;
    for (Vector2 f : flight) nearest = std::min(nearest, (p - f).magnitude());
    passed += nearest < 0.4f ? 1 : 0;
  }
  EXPECT_GE(passed, 9);                                         // the dots of 0 .. 0.96 s at least
  EXPECT_GT((flight.back() - flight.front()).magnitude(), 15);  // it really flew
}

TEST_F(AimLaunchTest, WithoutThePowerUpNoDotIsTouched) {
  Open();
  Load(1);
  std::vector<Vector3> before;
  for (GameObject* d : Pool(4)) before.push_back(d->transform().position());
  Aim({-2, 0});
  Release();
  EXPECT_TRUE(ActiveIn(4).empty());
  std::vector<GameObject*> after = Pool(4);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]->transform().position(), before[i]);
}

TEST_F(AimLaunchTest, LaunchSoundAndBigCharacterEffect) {
  struct Case {
    bool boost, big;
    int sound;
  };
  for (const Case c : {Case{false, false, 11}, Case{true, true, 16}}) {
    SCOPED_TRACE(c.sound);
    Engine::Reset();
    CanvasGameManager& gm = Open();
    gm.activarHabil3 = c.boost;
    Ball& ball = Load(1);
    if (c.big) ball.transform().SetLocalScale({0.65f, 0.65f, 1});
    Aim({-2.5f, 0});
    OnlyEffectClip(c.sound);
    const int voices = Audio::PlayingVoiceCount();
    Release();
    EXPECT_EQ(Audio::PlayingVoiceCount(), voices + 1);
    EXPECT_EQ(ball.particulaHabilidad2->gameObject().activeSelf(), c.big);
  }
}

TEST_F(AimLaunchTest, LaunchingTheLastCharacterStartsTheLossCheck) {
  CanvasGameManager& gm = Open();
  GameObject* enemy = GameObject::Create("Enemigo restante");
  enemy->transform().SetParent(gm.enemigos, false);
  gm.spawn = 1;
  Load(1);
  Shoot({-2.5f, 0});
  EXPECT_EQ(gm.spawn, 0);
  StepSeconds(7.5f);
  EXPECT_FALSE(gm.perdiste->activeSelf());
  StepSeconds(1.5f);
  EXPECT_TRUE(gm.perdiste->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale, 0.99f);
}

TEST_F(AimLaunchTest, BandSoundWhileTheCharacterCanBeAimed) {
  Open();
  OnlyEffectClip(1);
  const int voices = Audio::PlayingVoiceCount();
  Load(1);  // the grab area enters the band zone at the slingshot
  EXPECT_EQ(Audio::PlayingVoiceCount(), voices + 1);
}

}  // namespace
}  // namespace slingshot_test
