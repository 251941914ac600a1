// The five in-flight abilities, pressed through the character's ability button, with the
// effect objects from the real effect pools.
#include <algorithm>
#include <cmath>

#include "platform/render/trail_renderer.h"
#include "platform/ui/button.h"
#include "tests/slingshot/slingshot_fixture.h"

namespace slingshot_test {
namespace {

class AbilitiesTest : public SlingshotTest {
 protected:
  // Launches a character of `kind` up and to the right into an empty world and lets it fly
  // until its ability is available.
  Ball& Flying(int kind) {
    level_->tipoDePersonajes[0].tipoDePersonaje = kind;
    Open();
    Ball& ball = Load(1);
    ClearTheWorld();
    Shoot({-2, -1});
    StepSeconds(0.25f);
    EXPECT_EQ(ball.tipoDeHabilidad, kind);
    EXPECT_EQ(ball.activableHabilidad, true);
    return ball;
  }
  // A player's click on the place of the character's ability button.
  static void Press(Ball& ball) { ClickOn(ball.botonHabilidad); }
};

TEST_F(AbilitiesTest, KindZeroHasNoButtonAndNoAbility) {
  Ball& ball = Flying(0);
  EXPECT_FALSE(ball.botonHabilidad->gameObject().activeSelf());
  const Vector2 v = Body(ball).velocity();
  ball.Habilidades();
  EXPECT_TRUE(ball.activableHabilidad);
  EXPECT_EQ(Body(ball).velocity(), v);
}

TEST_F(AbilitiesTest, KindOneDoublesTheMassAndSpeedsUp) {
  Ball& ball = Flying(1);
  const Vector2 v = Body(ball).velocity();
  Press(ball);
  EXPECT_FLOAT_EQ(Body(ball).mass(), 4);
  EXPECT_NEAR(Body(ball).velocity().x, v.x * 1.7f, 1e-3f);
  EXPECT_NEAR(Body(ball).velocity().y, v.y * 1.7f, 1e-3f);
  EXPECT_FALSE(ball.activableHabilidad);
  EXPECT_FALSE(ball.botonHabilidad->gameObject().activeSelf());
  // Once per flight.
  Press(ball);
  ball.Habilidades();
  EXPECT_FLOAT_EQ(Body(ball).mass(), 4);
}

TEST_F(AbilitiesTest, KindTwoThrowsAFragmentAndDives) {
  Ball& ball = Flying(2);
  const Vector2 at = ball.transform().position().xy();
  Press(ball);
  EXPECT_NEAR(Body(ball).velocity().x, 10, 1e-3f);  // impulse (20, -25) on mass 2
  EXPECT_NEAR(Body(ball).velocity().y, -12.5f, 1e-3f);
  std::vector<GameObject*> fragments = ActiveIn(1);
  ASSERT_EQ(fragments.size(), 1u);
  const Vector3 f = fragments[0]->transform().position();
  EXPECT_NEAR(f.x, at.x - 1, 1e-3f);
  EXPECT_NEAR(f.y, at.y - 1, 1e-3f);
  Rigidbody2D* frb = fragments[0]->GetComponent<Rigidbody2D>();
  EXPECT_LT(frb->velocity().x, 0);  // thrown down and back
  EXPECT_LT(frb->velocity().y, 0);
  EXPECT_TRUE(ball.gameObject().activeSelf());  // it flies on
}

TEST_F(AbilitiesTest, KindThreeSplitsIntoThreeAndRetires) {
  Ball& ball = Flying(3);
  const Vector2 at = ball.transform().position().xy();
  const Vector3 home{kHomeX, -0.7f, -10};
  Press(ball);
  EXPECT_FALSE(ball.gameObject().activeSelf());
  EXPECT_EQ(ball.gameObject().tag(), "Untagged");
  std::vector<GameObject*> shots = ActiveIn(2);
  ASSERT_EQ(shots.size(), 3u);
  float ys[3];
  for (size_t i = 0; i < 3; ++i) {
    const Vector3 p = shots[i]->transform().position();
    EXPECT_NEAR(p.x, at.x, 1e-3f);
    ys[i] = p.y - at.y;
  }
  std::sort(ys, ys + 3);
  EXPECT_NEAR(ys[0], -1, 1e-3f);
  EXPECT_NEAR(ys[1], 0, 1e-3f);
  EXPECT_NEAR(ys[2], 1, 1e-3f);
  EXPECT_FALSE(Camara::camara->activador);
  EXPECT_FALSE(Camara::camara->activador2);
  StepSeconds(0.3f);
  for (GameObject* s : shots) EXPECT_GT(s->GetComponent<Rigidbody2D>()->velocity().x, 0);
  StepSeconds(0.8f);
  const Vector3 cam = Camara::camara->transform().position();
  EXPECT_NEAR(cam.x, home.x, 1e-3f);
  EXPECT_FLOAT_EQ(cam.y, home.y);
}

TEST_F(AbilitiesTest, KindFourSpinsOnceAndSurroundsItselfWithEight) {
  Ball& ball = Flying(4);
  const Vector3 at = ball.transform().position();
  Press(ball);
  EXPECT_FALSE(Circle(ball).enabled());
  EXPECT_FLOAT_EQ(Body(ball).gravityScale(), 0);
  std::vector<GameObject*> shots = ActiveIn(3);
  ASSERT_EQ(shots.size(), 8u);
  const Personajes& look = *content_->config.personajes[4];
  for (size_t i = 0; i < 8; ++i) {
    const Vector3 p = shots[i]->transform().position();
    const Vector3 want = at + look.posiciones[i];
    bool found = false;
    for (size_t j = 0; j < 8; ++j)
      found = found || ((p - (at + look.posiciones[j])).magnitude() < 1e-3f &&
                        std::fabs(shots[i]->transform().rotation() - look.rotaciones[j]) < 1e-3f);
    EXPECT_TRUE(found) << "object " << i << " near " << want.x << ", " << want.y;
  }
  StepSeconds(0.5f);
  EXPECT_GT(ball.transform().localRotation(), 90);  // half way round
  EXPECT_LT(ball.transform().localRotation(), 330);
  EXPECT_NEAR(ball.transform().position().x, at.x, 1e-3f);  // it stopped where it was
  StepSeconds(0.55f);
  EXPECT_FALSE(ball.gameObject().activeSelf());
}

TEST_F(AbilitiesTest, KindFiveExplodesEvenAfterAContact) {
  Ball& ball = Flying(5);
  Collision2D hit;
  ball.OnCollisionEnter2D(hit);
  ASSERT_TRUE(ball.botonHabilidad->interactable());
  // A resting box and a fixed one within reach of the grown blast.
  const Vector3 at = ball.transform().position();
  struct Seen : Component {
    int blasts = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
      blasts += other.CompareTag("ExplosionTanque") ? 1 : 0;
    }
  };
  GameObject* fixed = GameObject::Create("Fijo");
  fixed->transform().SetPosition(at + Vector3{2.5f, 0, 0});
  fixed->AddComponent<BoxCollider2D>();
  Seen* seenFixed = fixed->AddComponent<Seen>();
  GameObject* resting = GameObject::Create("Quieto");
  resting->transform().SetPosition(at + Vector3{0, 2.5f, 0});
  resting->AddComponent<BoxCollider2D>();
  resting->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  Seen* seenResting = resting->AddComponent<Seen>();
  Step(1);
  resting->GetComponent<Rigidbody2D>()->Sleep();  // as a piece that has come to rest
  ASSERT_TRUE(resting->GetComponent<Rigidbody2D>()->IsSleeping());

  ball.transform().SetPosition(at);
  Press(ball);
  EXPECT_EQ(ball.gameObject().tag(), "ExplosionTanque");
  EXPECT_TRUE(Circle(ball).isTrigger);
  EXPECT_FALSE(ball.trailRenderer->enabled());
  StepSeconds(0.08f);
  EXPECT_EQ(SpriteName(ball).rfind("blast", 0), 0u);  // the explosion frames play
  StepSeconds(0.42f);
  EXPECT_GT(ball.transform().localScale().x, 2);
  StepSeconds(0.45f);
  EXPECT_TRUE(ball.gameObject().activeSelf());
  EXPECT_EQ(seenFixed->blasts, 1);
  EXPECT_EQ(seenResting->blasts, 1);
  StepSeconds(0.1f);
  EXPECT_FALSE(ball.gameObject().activeSelf());
}

TEST_F(AbilitiesTest, CameraControlReturnsHalfASecondAfterAnyAbility) {
  for (int kind : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    Engine::Reset();
    Ball& ball = Flying(kind);
    ASSERT_FALSE(Camara::camara->activador2);
    Press(ball);
    StepSeconds(0.45f);
    EXPECT_FALSE(Camara::camara->activador2);
    StepSeconds(0.1f);
    EXPECT_TRUE(Camara::camara->activador2);
  }
}

// The four ability buttons share one place. The character launched before is still in the
// air with its button shown, its ability gone since the next one was loaded; a press on that
// place belongs to the character flying now.
TEST_F(AbilitiesTest, ThePressReachesTheButtonOfTheCharacterFlyingNow) {
  Open();
  Ball& first = Load(1);  // kind 1
  ClearTheWorld();
  Shoot({-2, -1});
  StepSeconds(2.2f);       // the character bar is back
  Ball& second = Load(2);  // kind 2
  Shoot({-2, -1});
  StepSeconds(0.25f);
  ASSERT_TRUE(first.botonHabilidad->gameObject().activeSelf());
  ASSERT_TRUE(second.activableHabilidad);
  Press(second);
  EXPECT_FALSE(second.activableHabilidad);
  EXPECT_FALSE(second.botonHabilidad->gameObject().activeSelf());
  EXPECT_EQ(ActiveIn(1).size(), 1u);  // the fragment of kind 2
  EXPECT_FLOAT_EQ(Body(first).mass(), 2);
}

TEST_F(AbilitiesTest, PressesIgnoredWhileLoadedOrOutsidePlay) {
  level_->tipoDePersonajes[0].tipoDePersonaje = 1;
  Open();
  Ball& ball = Load(1);
  ball.activableHabilidad = true;  // even if it were allowed, a loaded character does nothing
  ball.Habilidades();
  EXPECT_TRUE(ball.activableHabilidad);
  EXPECT_FLOAT_EQ(Body(ball).mass(), 2);

  Engine::Reset();
  Ball& flying = Flying(1);
  Time::timeScale = 0.99f;
  Press(flying);
  EXPECT_TRUE(flying.activableHabilidad);
  EXPECT_FLOAT_EQ(Body(flying).mass(), 2);
}

TEST_F(AbilitiesTest, AbilitySounds) {
  struct Case {
    int kind, sound;
  };
  for (const Case c : {Case{1, 19}, Case{2, 14}, Case{3, 15}, Case{4, 20}, Case{5, 9}}) {
    SCOPED_TRACE(c.kind);
    Engine::Reset();
    Ball& ball = Flying(c.kind);
    OnlyEffectClip(c.sound);
    const int voices = Audio::PlayingVoiceCount();
    Press(ball);
    EXPECT_EQ(Audio::PlayingVoiceCount(), voices + 1);
  }
}

}  // namespace
}  // namespace slingshot_test
