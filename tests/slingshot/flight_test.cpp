// The flight after a launch: the timed looks and effects, the bar coming back, retirement,
// contacts, the world-bound zones.
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tests/slingshot/slingshot_fixture.h"

namespace slingshot_test {
namespace {

// Checks what a launched character does on its own clock: its looks, effects and ability button
// change at set delays, the character bar returns, and at the end the character retires. The tests
// load a character, shoot it and then advance time with Run, so the times add up from one call to
// the next. Contacts, a bound zone and a second launch are laid over that clock to see which steps
// they stop and which still come. Loading has to come before shooting.
class FlightTest : public SlingshotTest {
 protected:
  // Launches queue entry 1 (kind 1) up and to the right into an empty world, in 0.01 s frames.
  Ball& LaunchIntoNothing() {
    Open();
    Ball& ball = Load(1);
    // Must come before the shot: a contact would change the look and disable the button, which
    // would upset the timings.
    ClearTheWorld();
    // This pull is 2.5 long, the full radius, so the speed is 25: about 20 to the right and 15 up.
    Shoot({-2, -1.5f});
    EXPECT_EQ(gm_->spawn, 3);
    return ball;
  }
  // Frames of 0.01 s make a 0.02 s Run exactly two frames, short enough to bracket a single timed
  // step.
  static void Run(float seconds) { StepSeconds(seconds, 0.01f); }
};

TEST_F(FlightTest, SequenceTimings) {
  Ball& ball = LaunchIntoNothing();
  ASSERT_EQ(SpriteName(ball), Look(1, 0));
  RectTransform& bar = *gm_->hudPersonajes;

  // The clock reads the sum of the Run calls plus 0.01 s. Checks come in pairs just before and
  // just after a step: 0.14 and 0.16 s, for example, enclose the one at 0.15 s.
  Run(0.13f);  // 0.14 s after the launch
  EXPECT_FALSE(Camara::camara->activador);
  EXPECT_FALSE(ball.activableHabilidad);
  EXPECT_FALSE(ball.botonHabilidad->gameObject().activeSelf());
  EXPECT_FALSE(gm_->elasticoEstatico->activeSelf());
  Run(0.02f);  // 0.16 s
  EXPECT_TRUE(Camara::camara->activador);
  EXPECT_TRUE(ball.activableHabilidad);
  EXPECT_EQ(SpriteName(ball), Look(1, 2));
  EXPECT_TRUE(ball.botonHabilidad->gameObject().activeSelf());
  EXPECT_TRUE(ball.botonHabilidad->interactable());
  EXPECT_TRUE(ball.particulasRastreo->gameObject().activeSelf());
  EXPECT_TRUE(ball.particulasPlumas->gameObject().activeSelf());
  EXPECT_TRUE(gm_->elasticoEstatico->activeSelf());
  EXPECT_EQ(ActiveIn(0).size(), 1u);  // a burst where the character is

  Run(0.48f);  // 0.64 s
  EXPECT_EQ(SpriteName(ball), Look(1, 2));
  Run(0.02f);  // 0.66 s
  EXPECT_EQ(SpriteName(ball), Look(1, 3));

  const float hidden = bar.anchoredPosition.y;
  EXPECT_FLOAT_EQ(hidden, -107.5f);  // slid away while aiming
  Run(0.98f);                        // 1.64 s
  EXPECT_FLOAT_EQ(bar.anchoredPosition.y, hidden);
  Run(0.02f);  // 1.66 s
  EXPECT_GT(bar.anchoredPosition.y, hidden);
  Run(0.5f);
  EXPECT_FLOAT_EQ(bar.anchoredPosition.y, 107.5f);

  Run(9.48f);  // 11.64 s
  EXPECT_TRUE(ball.gameObject().activeSelf());
  EXPECT_TRUE(ball.spriteRenderer->enabled());
  // Counted just before retirement, so the one extra burst below must come from retirement itself.
  const int bursts = static_cast<int>(ActiveIn(0).size());
  Run(0.02f);  // 11.66 s
  EXPECT_FALSE(ball.gameObject().activeSelf());
  EXPECT_FALSE(ball.spriteRenderer->enabled());
  EXPECT_FALSE(Circle(ball).enabled());
  EXPECT_FALSE(ball.trailRenderer->enabled());
  EXPECT_FALSE(ball.botonHabilidad->gameObject().activeSelf());
  EXPECT_EQ(static_cast<int>(ActiveIn(0).size()), bursts + 1);
  EXPECT_EQ(AuthoringErrorCount(), 0);
}

TEST_F(FlightTest, PausedOrLockedFlightLeavesTheBarAway) {
  Ball& ball = LaunchIntoNothing();
  Run(1.0f);
  // Set at about 1 s, before the bar would start back at 1.65 s. By the check at about 2.5 s an
  // unlocked bar would have arrived.
  Time::timeScale = 0.99f;  // the lose panel or the next level is coming
  Run(1.5f);
  EXPECT_FLOAT_EQ(gm_->hudPersonajes->anchoredPosition.y, -107.5f);
  EXPECT_EQ(SpriteName(ball), Look(1, 3));  // the rest of the sequence runs on
}

TEST_F(FlightTest, TheLastLaunchDoesNotBringTheBarBack) {
  Open();
  // Set before loading, so this launch takes the count to 0.
  gm_->spawn = 1;
  Load(1);
  ClearTheWorld();
  Shoot({-2, -1.5f});
  ASSERT_EQ(gm_->spawn, 0);
  Run(2.5f);
  EXPECT_LT(gm_->hudPersonajes->anchoredPosition.y, 0);
}

TEST_F(FlightTest, ContactChangesTheLookAndBurstsAboveNineUnitsPerSecond) {
  struct Case {
    int tipo;  // queue entry; entries 1..4 are kinds 1, 2, 3, 5
    float speed;
    bool burst, buttonKept;
  };
  // The limit is strict: 9.0 gives no burst and 9.01 does. Entry 4 is kind 5, whose button
  // survives a contact.
  for (const Case c :
       {Case{1, 9.0f, false, false}, Case{1, 9.01f, true, false}, Case{4, 20, true, true}}) {
    SCOPED_TRACE(testing::Message() << "entry " << c.tipo << " speed " << c.speed);
    Engine::Reset();
    Open();
    Ball& ball = Load(c.tipo);
    Shoot({-2, -1.5f});
    Run(0.2f);
    ASSERT_TRUE(ball.botonHabilidad->interactable());
    const size_t bursts = ActiveIn(0).size();
    // A hand-made collision passed straight to the handler gives the exact speed, which a
    // simulated impact could not.
    Collision2D hit;
    hit.relativeVelocity = {0, -c.speed};
    ball.OnCollisionEnter2D(hit);
    EXPECT_EQ(SpriteName(ball), Look(ball.tipoDeHabilidad, 4));
    EXPECT_FALSE(ball.trailRenderer->enabled());
    EXPECT_FALSE(ball.particulasRastreo->isEmitting());
    EXPECT_FALSE(ball.particulasPlumas->isEmitting());
    EXPECT_EQ(ball.botonHabilidad->interactable(), c.buttonKept);
    // A contact disables the button only; the ability flag stays set.
    EXPECT_TRUE(ball.activableHabilidad);
    EXPECT_EQ(ActiveIn(0).size(), bursts + (c.burst ? 1u : 0u));
  }
}

TEST_F(FlightTest, RealImpactWithTheGround) {
  Open();
  Ball& ball = Load(1);
  // Straight down-right into the ground at y = -5 from the slingshot.
  Shoot({-1.5f, 2});
  // Ends at about 0.4 s, between the timed looks of 0.15 and 0.65 s, so look 4 can only come from
  // the impact.
  Run(0.4f);
  EXPECT_EQ(SpriteName(ball), Look(1, 4));
  EXPECT_FALSE(ball.trailRenderer->enabled());
  // The flight look of 0.65 s still comes, but the ability stays lost.
  Run(0.5f);
  EXPECT_EQ(SpriteName(ball), Look(1, 3));
  EXPECT_FALSE(ball.botonHabilidad->interactable());
}

TEST_F(FlightTest, WorldBoundFreezesTheCharacterUntilRetirement) {
  Open();
  Ball& ball = Load(1);
  ClearTheWorld();
  GameObject* zone = GameObject::Create("Limite prueba");
  zone->SetTag("Limites");
  zone->transform().SetPosition({0, 0, 0});
  auto* box = zone->AddComponent<BoxCollider2D>();
  // Centred on x = 0, the zone spans -1 to 1, and its height of 60 leaves no way over or under.
  box->size = {2, 60};
  box->isTrigger = true;
  // Tagged here so that the later "Untagged" shows a real change made by the zone.
  ball.gameObject().SetTag("Pelota");
  Shoot({-2.5f, 0});  // flat to the right at 25 units per second
  Run(1.5f);
  const Vector3 frozen = ball.transform().position();
  EXPECT_LT(frozen.x, 2);
  EXPECT_EQ(ball.gameObject().tag(), "Untagged");
  EXPECT_FLOAT_EQ(Body(ball).gravityScale(), 0);
  EXPECT_FALSE(ball.particulasRastreo->isEmitting());
  const std::string look = SpriteName(ball);
  Run(5);
  EXPECT_NEAR(ball.transform().position().x, frozen.x, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, frozen.y, 1e-4f);
  EXPECT_EQ(SpriteName(ball), look);
  EXPECT_TRUE(ball.gameObject().activeSelf());
  // Freezing does not cancel retirement: 1.5 + 5 + 5.3 s is 11.8 s, past the usual 11.65 s.
  Run(5.3f);  // past 11.65 s
  EXPECT_FALSE(ball.gameObject().activeSelf());
}

TEST_F(FlightTest, NextLaunchWithdrawsThePreviousAbilityAt065Seconds) {
  Open();
  Ball& first = Load(1);
  ClearTheWorld();
  Shoot({-2, -1.5f});
  Run(2);  // bar back
  ASSERT_TRUE(first.botonHabilidad->interactable());
  Ball& second = Load(2);
  // Loading the second character clears the first one's flag at once, but its button stays
  // interactable until the second has flown 0.65 s.
  EXPECT_FALSE(first.activableHabilidad);
  Shoot({-2, -1.5f});
  Run(0.6f);
  EXPECT_TRUE(first.botonHabilidad->interactable());
  Run(0.1f);
  EXPECT_FALSE(first.botonHabilidad->interactable());
  EXPECT_TRUE(second.botonHabilidad->interactable());
}

TEST_F(FlightTest, LimpiarParticulasClearsAllThree) {
  Ball& ball = LaunchIntoNothing();
  Run(0.5f);
  // Without live particles here, the zero count after clearing would prove nothing.
  ASSERT_GT(ball.particulasRastreo->particleCount(), 0);
  ball.LimpiarParticulas();
  for (ParticleSystem* p :
       {ball.particulaHabilidad2, ball.particulasRastreo, ball.particulasPlumas}) {
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(p->particleCount(), 0);
  }
}

}  // namespace
}  // namespace slingshot_test
