// Power-ups 4 and 5 as a player uses them, pressing their buttons: a bomb falls on the enemy
// highest up and blows up there with a tank's blast; a ground quake shakes every resting piece
// for 2 s. One effect per charge, from the attempt's first launch on, held by a pause, stopped
// by a restart, and every death, point and win they bring comes through the shot cycle.
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "content/audios_so.h"
#include "level_build/object_pool.h"
#include "level_play/power_up_effects.h"
#include "pieces/tanque_explosivo.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "services/ads.h"
#include "services/save_file.h"
#include "tests/play_aids/scripted_fixture.h"

namespace {
using play_aids_test::ScriptedPlayTest;
using ::testing::IsEmpty;

// Level 1: two enemies, one on top of the wooden stand at x 5.5, one on crates at x 12, far
// from the first one's blast.
constexpr int kLevel = 1;

class PowerUpEffectsTest : public ScriptedPlayTest {
 protected:
  static PowerUpEffects& Effects() { return *Gm().powerUpEffects; }
  static std::vector<GameObject*> Enemies() {
    std::vector<GameObject*> out;
    for (int i = 0; i < Gm().enemigos->childCount(); ++i)
      out.push_back(&Gm().enemigos->GetChild(i)->gameObject());
    return out;
  }
  static GameObject* Highest() {
    GameObject* high = nullptr;
    for (GameObject* e : Enemies())
      if (!high || e->transform().position().y > high->transform().position().y) high = e;
    return high;
  }
  static TanqueExplosivo* BombInPlay() {
    for (TanqueExplosivo* b : Effects().bombs)
      if (b->gameObject().activeSelf()) return b;
    return nullptr;
  }
  static int Playing(int effectSound) {
    return Audio::PlayingCount(Gm().audiosUIyEfectos->audiosEfectos[effectSound]);
  }
  static int32_t SavedCharges(int tipo) {
    const SaveLoadResult r = LoadSaveFile(SaveFilePath());
    EXPECT_EQ(r.status, SaveLoadStatus::kLoaded) << r.error;
    return tipo == 4 ? r.datos.cantidad4 : r.datos.cantidad5;
  }
  // Opens the level, lets it stand, gives the charges and plays a first shot that misses (back
  // and down into the ground before the slingshot); then loads character 2.
  void OpenShotAndLoaded(int level, std::array<int32_t, 5> charges) {
    ASSERT_TRUE(game.Start({.level = level, .seed = 6}));
    game.StepSeconds(4);
    Ads::cantidad = charges;
    Run(game.Shoot(1, {2.4f, 0.8f}));
    ASSERT_TRUE(game.player().lastShot().launched);
    game.StepSeconds(2.5);
    Run(game.Click("Boton personaje 2"));
    ASSERT_TRUE(Gm().pelotas[2]->activeSelf());
  }
  // Presses the power-up's button in the bar.
  void Press(int tipo) { Run(game.Click("Habilidad " + std::to_string(tipo))); }
};

TEST_F(PowerUpEffectsTest, TheBombFallsOnTheEnemyHighestUpAndBlowsUpThere) {
  OpenShotAndLoaded(kLevel, {0, 0, 0, 2, 0});
  GameObject* target = Highest();
  ASSERT_EQ(Enemies().size(), 2u);
  const int score = Gm().score;
  Press(4);
  EXPECT_EQ(Ads::cantidad[3], 1);
  EXPECT_EQ(SavedCharges(4), 1);
  EXPECT_EQ(Playing(PowerUpEffects::kBombSound), 1) << "the whistle of its own";
  TanqueExplosivo* bomb = BombInPlay();
  ASSERT_NE(bomb, nullptr);
  // It comes down from above the view, straight onto the target.
  const Vector3 start = bomb->transform().position(), at = target->transform().position();
  EXPECT_NEAR(start.x, at.x, 1e-3f);
  EXPECT_GT(start.y, at.y + 10);
  game.StepSeconds(0.4);
  EXPECT_NEAR(bomb->transform().position().x, at.x, 1e-3f);
  EXPECT_GT(bomb->transform().position().y, at.y + 1);
  EXPECT_FALSE(bomb->collider2d->gameObject().activeSelf()) << "no blast on the way down";
  game.StepSeconds(0.45);
  EXPECT_TRUE(bomb->collider2d->gameObject().activeSelf()) << "it has landed and blows up";
  EXPECT_LT(Vector2::Distance(bomb->transform().position().xy(), at.xy()), 0.2f);
  game.StepSeconds(1.5);
  // The target died of the blast as of a tank's, with the points of a kill; the far enemy lives.
  const std::vector<GameObject*> left = Enemies();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(left.front(), target);
  EXPECT_GE(Gm().score - score, 5000);
  EXPECT_EQ(Effects().BombsInPlay(), 0) << "the bomb is back at rest";
  EXPECT_EQ(game.Status().charactersLeft, 3);
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

TEST_F(PowerUpEffectsTest, OneEffectPerChargeFromTheFirstLaunchOn) {
  // Before the attempt's first launch neither acts, and no charge goes.
  ASSERT_TRUE(game.Start({.level = kLevel, .seed = 6}));
  game.StepSeconds(4);
  Ads::cantidad = {0, 0, 0, 5, 5};
  Run(game.Click("Boton personaje 1"));
  Press(4);
  Press(5);
  EXPECT_EQ(Ads::cantidad[3], 5);
  EXPECT_EQ(Ads::cantidad[4], 5);
  EXPECT_EQ(Effects().BombsInPlay(), 0);
  EXPECT_FALSE(Effects().Shaking());

  // After it: a bomb per press while a bomb is free (three), a quake while none shakes.
  OpenShotAndLoaded(kLevel, {0, 0, 0, 5, 5});
  for (int i = 0; i < 4; ++i) Press(4);
  EXPECT_EQ(Effects().BombsInPlay(), 3);
  EXPECT_EQ(Ads::cantidad[3], 2);
  Press(5);
  Press(5);
  EXPECT_TRUE(Effects().Shaking());
  EXPECT_EQ(Ads::cantidad[4], 4);
  EXPECT_EQ(SavedCharges(5), 4);
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

TEST_F(PowerUpEffectsTest, TheQuakeShakesEveryRestingPieceForTwoSeconds) {
  // A level with a fixed block among simulated ones.
  int level = 0;
  for (int n = 1; n <= ShippedCount() && !level; ++n)
    if (const NivelesSo* nivel = Shipped(n))
      for (const auto& b : nivel->posicioneses)
        if (b.isKinematic) level = n;
  ASSERT_GT(level, 0) << "no shipped level has a fixed block";
  OpenShotAndLoaded(level, {0, 0, 0, 0, 2});
  game.StepSeconds(3);  // the miss has settled
  struct Piece {
    Rigidbody2D* rb;
    Vector2 at;
  };
  std::vector<Piece> fixed, resting;
  for (GameObject* b : Gm().objectPooling->listBloques) {
    if (!b->activeInHierarchy()) continue;
    auto* rb = b->GetComponent<Rigidbody2D>();
    (rb->isKinematic() ? fixed : resting).push_back({rb, rb->position()});
  }
  ASSERT_FALSE(fixed.empty());
  ASSERT_FALSE(resting.empty());
  Transform& background = Gm().fondo->transform();
  const Vector3 backgroundAt = background.localPosition();

  Press(5);
  EXPECT_EQ(Playing(PowerUpEffects::kQuakeSound), 1) << "the rumble of its own";
  game.Step(3);
  for (const Piece& p : resting) EXPECT_GT(p.rb->velocity().magnitude(), 0.3f);
  EXPECT_NE(background.localPosition().x, backgroundAt.x) << "the background shakes";
  game.StepSeconds(1.8);
  EXPECT_TRUE(Effects().Shaking());
  game.StepSeconds(0.3);
  EXPECT_FALSE(Effects().Shaking());
  EXPECT_EQ(background.localPosition().x, backgroundAt.x);
  for (const Piece& p : fixed) EXPECT_EQ(p.rb->position(), p.at) << "fixed pieces stay";
  // Over, it pushes nothing more: what stands comes to rest.
  game.StepSeconds(4);
  for (const Piece& p : resting) {
    if (p.rb->gameObject().activeInHierarchy() && !p.rb->isKinematic()) {
      EXPECT_LT(p.rb->velocity().magnitude(), 0.5f);
    }
  }
  EXPECT_EQ(Ads::cantidad[4], 1);
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

// A restart cancels both effects: no blast reaches the new attempt, the ground is still.
TEST_F(PowerUpEffectsTest, ARestartStopsTheBombAndTheQuake) {
  for (int tipo : {4, 5}) {
    SCOPED_TRACE(tipo);
    OpenShotAndLoaded(kLevel, {0, 0, 0, 1, 1});
    const Vector3 backgroundAt = Gm().fondo->transform().localPosition();
    Press(tipo);
    game.StepSeconds(0.3);
    Run(game.Click("Boton pausa"));
    Run(game.Click("Pausa/Reiniciar"));
    EXPECT_EQ(Effects().BombsInPlay(), 0);
    EXPECT_FALSE(Effects().Shaking());
    EXPECT_EQ(Gm().fondo->transform().localPosition().x, backgroundAt.x);
    game.StepSeconds(4);  // the level is laid out again and stands
    EXPECT_EQ(Enemies().size(), 2u);
    EXPECT_EQ(Effects().BombsInPlay(), 0);
    EXPECT_EQ(Ads::cantidad[static_cast<size_t>(tipo - 1)], 0) << "a spent charge stays spent";
    EXPECT_THAT(game.player().problems(), IsEmpty());
  }
}

// The effects change no character count and decide nothing themselves: a pause holds the bomb,
// and the kill of the last enemy wins as a shot's would, with no loss after.
TEST_F(PowerUpEffectsTest, APauseHoldsThemAndTheShotCycleDecidesTheWin) {
  OpenShotAndLoaded(kLevel, {0, 0, 0, 3, 0});
  Press(4);
  game.StepSeconds(1.5);
  ASSERT_EQ(Enemies().size(), 1u);
  Press(4);
  game.StepSeconds(0.2);
  Run(game.Click("Boton pausa"));
  TanqueExplosivo* bomb = BombInPlay();
  ASSERT_NE(bomb, nullptr);
  const Vector3 held = bomb->transform().position();
  game.StepSeconds(3);
  EXPECT_EQ(bomb->transform().position().y, held.y);
  EXPECT_EQ(Enemies().size(), 1u);
  Run(game.Click("Seguir"));
  game.StepSeconds(2);
  const GameStatus s = game.Status();
  EXPECT_TRUE(s.won);
  EXPECT_EQ(s.charactersLeft, 3);
  EXPECT_TRUE(Find("Boton continuar")->activeSelf()) << "the win's own buttons";
  game.StepSeconds(10);
  EXPECT_FALSE(game.Status().lost);
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

}  // namespace
