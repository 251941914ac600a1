// Blocks: damage that never adds up, sounds as loud as the strike, blasts, the break's
// floating text and debris, parking, entrance after a broken or damaged level, settling. (The
// speed thresholds of every piece are in speed_threshold_test.cpp.)
#include <cmath>
#include <ostream>
#include <string>

#include "pieces/contact_volume.h"
#include "platform/timing/timed_sequence.h"
#include "platform/timing/tween.h"

#include "tests/pieces/pieces_fixture.h"

namespace {

float Sq(float v) {
  return v * v;
}

TEST_F(PiecesTest, DamageNeverAddsUpButOneFastHitBreaks) {
  Bloques* b = PlaceBlock({0, 0, 0}, kWood);
  for (int i = 0; i < 20; ++i) b->ReaccionContacto(Sq(5.9f));
  EXPECT_FALSE(Broken(*b));
  EXPECT_EQ(b->spriteRenderer->sprite, &damage_[kWood]);
  b->ReaccionContacto(Sq(6.1f));
  EXPECT_TRUE(Broken(*b));
}

// The kind picks the sound, the strike its volume: a quiet tap just above the damage speed,
// rising in decibels with the speed to the full sound at the break speed; a break sounds
// full, a blast's break too.
TEST_F(PiecesTest, ImpactAndBreakSoundsAreAsLoudAsTheStrikeIsHard) {
  Audible(kImpactSound);
  Audible(kBreakSound);
  const AudioClip* impacto = &clips_[kImpactSound];
  const AudioClip* rotura = &clips_[kBreakSound];
  const float full = audio_->EffectiveVolume();  // a one-shot at scale 1
  auto heard = [full](const AudioClip* clip) {
    return 20 * std::log10(Audio::PlayingVolume(clip) / full);
  };
  const struct {
    float speed;  // the wood kind breaks above 6
    const AudioClip* clip;
    float decibels;
  } cases[] = {
      {1.51f, impacto, contact_volume::kQuietDecibels},
      {3.75f, impacto, contact_volume::kQuietDecibels / 2},
      {6.0f, impacto, 0},
      {6.5f, rotura, 0},
      {14.0f, rotura, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    Bloques* b = PlaceBlock({0, 0, 0}, kWood);  // settling lets the last case's sound end
    b->ReaccionContacto(Sq(c.speed));
    ASSERT_EQ(Audio::PlayingCount(c.clip), 1);
    EXPECT_NEAR(heard(c.clip), c.decibels, 0.1f);
  }
  StepSeconds(0.6f);
  Bloques* b = PlaceBlock({0, 0, 0}, kWood);
  BlastZone({0, 0});
  Step(2);
  ASSERT_TRUE(Broken(*b));
  EXPECT_NEAR(heard(rotura), 0, 0.1f);
}

TEST_F(PiecesTest, ABlockSoundsOneImpactIn80MillisecondsAndItsBreakAlways) {
  Audible(kImpactSound);
  Audible(kBreakSound);
  const AudioClip* impacto = &clips_[kImpactSound];
  Bloques* a = PlaceBlock({0, 0, 0}, kWood);
  Bloques* b = PlaceBlock({3, 0, 0}, kWood);
  // One hit's burst of contacts: one sound, and the look is damaged all the same.
  for (int i = 0; i < 3; ++i) a->ReaccionContacto(Sq(4.0f));
  EXPECT_EQ(Audio::PlayingCount(impacto), 1);
  EXPECT_EQ(a->spriteRenderer->sprite, &damage_[kWood]);
  // Another block has its own allowance.
  b->ReaccionContacto(Sq(4.0f));
  EXPECT_EQ(Audio::PlayingCount(impacto), 2);
  StepSeconds(0.05f);
  a->ReaccionContacto(Sq(4.0f));
  EXPECT_EQ(Audio::PlayingCount(impacto), 2);
  StepSeconds(0.05f);  // 100 ms after its first
  a->ReaccionContacto(Sq(4.0f));
  EXPECT_EQ(Audio::PlayingCount(impacto), 3);
  // A break right after an impact is heard.
  a->ReaccionContacto(Sq(7.0f));
  EXPECT_TRUE(Broken(*a));
  EXPECT_EQ(Audio::PlayingCount(&clips_[kBreakSound]), 1);
}

// A real tank blast: the resistant kind stays whole (and still breaks on a hard contact), the
// plain kind beside it breaks.
TEST_F(PiecesTest, BlastSparesResistantKindOnly) {
  Bloques* blindado = PlaceBlock({1.2f, 0, 0}, kArmoured, true, false);
  Bloques* madera = PlaceBlock({-1.2f, 0, 0}, kWood, true, false);
  TanqueExplosivo* t = PlaceTank({0, 0, 0});
  StepSeconds(0.5f);
  t->Tanque();
  StepSeconds(1.1f);

  EXPECT_TRUE(Broken(*madera));
  EXPECT_FALSE(Broken(*blindado));
  EXPECT_TRUE(blindado->boxCollider->enabled());
  EXPECT_EQ(blindado->spriteRenderer->sprite, &base_[kArmoured]);

  Bullet({3, 0}, {-6.2f, 0});
  StepSeconds(1.0f);
  EXPECT_TRUE(Broken(*blindado));
}

TEST_F(PiecesTest, OtherTriggersAreIgnored) {
  Bloques* b = PlaceBlock({0, 0, 0}, kBrittle);
  GameObject* zona = BlastZone({0, 0});
  zona->SetTag("Pelota2");
  Step(3);
  EXPECT_FALSE(Broken(*b));
}

TEST_F(PiecesTest, BreakPopsTextShowsDebrisAndParksTheBlock) {
  Bloques* b = PlaceBlock({3, 2, 0}, kWood);
  b->transform().SetLocalRotation(25);
  Audible(kBreakSound);
  b->ReaccionContacto(Sq(7));

  EXPECT_EQ(Voices(), 1);
  EXPECT_TRUE(b->rb->isKinematic());
  EXPECT_FALSE(b->polygonCollider->enabled());
  EXPECT_FALSE(b->circleCollider->enabled());
  EXPECT_FALSE(b->boxCollider->enabled());
  Transform& texto = b->textoFlotantes->transform();
  EXPECT_TRUE(b->textoFlotantes->activeSelf());
  EXPECT_EQ(texto.parent(), nullptr);  // pops in world space, not turned with the block
  EXPECT_FLOAT_EQ(texto.position().x, 3);
  EXPECT_FLOAT_EQ(texto.position().y, 2);
  EXPECT_FLOAT_EQ(texto.rotation(), 0);
  EXPECT_TRUE(b->particula->gameObject().activeSelf());
  EXPECT_EQ(b->particula->textureSheetAnimation.GetSprite(0), &debrisA_);  // spriteParticula 0

  StepSeconds(0.5f);
  EXPECT_NEAR(texto.localScale().x, 1, 0.05f);
  StepSeconds(0.55f);  // the pop is over: back under the block, at the scale it started from
  EXPECT_EQ(texto.parent(), &b->transform());
  EXPECT_FLOAT_EQ(texto.localScale().x, 0);
  EXPECT_NEAR(texto.position().x, 3, 1e-4f);
  EXPECT_NEAR(texto.position().y, 2, 1e-4f);
  EXPECT_TRUE(b->gameObject().activeSelf());
  StepSeconds(0.5f);  // 1.55 s after the break
  EXPECT_FALSE(b->gameObject().activeSelf());
}

// A block that ended the last level damaged or broken: after the exit and a new entrance it
// is whole again, with its kind's colliders on.
class BloquesReentrada : public PiecesTest, public ::testing::WithParamInterface<float> {};

TEST_P(BloquesReentrada, NextEntranceRestoresTheBlock) {
  Bloques* b = PlaceBlock({0, 0, 0}, kWood);
  b->ReaccionContacto(GetParam());
  StepSeconds(0.3f);  // mid-break for the broken case: text out, debris showing
  // As the manager does before every teardown.
  Tweens::KillAll();
  TimedSequences::StopAll();
  b->AnimacionSalida();
  EXPECT_TRUE(b->rb->isKinematic());
  EXPECT_FALSE(b->boxCollider->enabled());
  EXPECT_FALSE(b->textoFlotantes->activeSelf());
  EXPECT_EQ(b->textoFlotantes->transform().parent(), &b->transform());
  EXPECT_FALSE(b->particula->gameObject().activeSelf());
  EXPECT_EQ(b->particula->particleCount(), 0);
  StepSeconds(0.5f);

  b->gameObject().SetActive(true);  // the pool activates, then enters
  b->AnimacionEntrada({4, 1, 0}, 90, {2, 1, 1}, true, kBall, false);
  StepSeconds(1.1f);
  EXPECT_TRUE(b->spriteRenderer->enabled());
  EXPECT_EQ(b->spriteRenderer->sprite, &base_[kBall]);
  EXPECT_TRUE(b->circleCollider->enabled());
  EXPECT_FALSE(b->boxCollider->enabled());
  EXPECT_FALSE(b->polygonCollider->enabled());
  EXPECT_NEAR(b->transform().position().x, 4, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, 1, 1e-3f);
  EXPECT_NEAR(b->transform().localRotation(), 90, 1e-3f);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(b->textoFlotantes->transform().localScale().x, 0);
  EXPECT_TRUE(b->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Final, BloquesReentrada, ::testing::Values(Sq(3.0f), Sq(8.0f)));

struct CasoColider {
  int32_t kind;
  bool box, poly, circle;
};
void PrintTo(const CasoColider& c, std::ostream* os) {
  *os << c.kind;
}

class BloquesColider : public PiecesTest, public ::testing::WithParamInterface<CasoColider> {};

TEST_P(BloquesColider, KindEnablesExactlyItsColliders) {
  const CasoColider& c = GetParam();
  kinds_[static_cast<size_t>(c.kind)].boxColiderSize = {3, 0.5f};
  Bloques* b = PlaceBlock({0, 0, 0}, c.kind, true, false);
  EXPECT_EQ(b->boxCollider->enabled(), c.box);
  EXPECT_EQ(b->polygonCollider->enabled(), c.poly);
  EXPECT_EQ(b->circleCollider->enabled(), c.circle);
  EXPECT_EQ(b->boxCollider->size, (Vector2{3, 0.5f}));  // also when the box stays off
}

INSTANTIATE_TEST_SUITE_P(Formas, BloquesColider,
                         ::testing::Values(CasoColider{kWood, true, false, false},
                                           CasoColider{kTriangle, false, true, false},
                                           CasoColider{kBall, false, false, true}));

TEST_F(PiecesTest, UnfixedBlockWaitsTwoSecondsThenFallsWithFrozenRotation) {
  GameObject* go = BuildBloque(&debris_);
  go->transform().SetPosition({0, 5, 0});
  auto* b = go->GetComponent<Bloques>();
  b->AnimacionEntrada({0, 5, 0}, 10, {1, 1, 1}, false, kWood, true);
  StepSeconds(1.9f);
  EXPECT_TRUE(b->rb->isKinematic());
  EXPECT_NEAR(b->transform().position().y, 5, 1e-4f);
  EXPECT_TRUE(b->rb->freezeRotation());
  StepSeconds(0.6f);
  EXPECT_FALSE(b->rb->isKinematic());
  EXPECT_LT(b->transform().position().y, 4.9f);
}

TEST_F(PiecesTest, KindOutOfRangeStopsTheEntrance) {
  Bloques* b = PlaceBlock({0, 0, 0}, kWood);
  b->spriteRenderer->SetEnabled(false);
  b->AnimacionEntrada({5, 5, 0}, 0, {1, 1, 1}, true, 99, false);
  StepSeconds(1.2f);
  expectedAuthoringErrors_ = AuthoringErrorCount();
  EXPECT_GE(expectedAuthoringErrors_, 1);
  EXPECT_FALSE(b->spriteRenderer->enabled());
  EXPECT_FLOAT_EQ(b->transform().position().x, 0);
}

TEST_F(PiecesTest, DebrisSpriteOutOfRangeIsAnAuthoringError) {
  kinds_[kWood].spriteParticula = 12;
  Bloques* b = PlaceBlock({0, 0, 0}, kWood);
  b->ReaccionContacto(Sq(7));
  expectedAuthoringErrors_ = 1;
  EXPECT_EQ(AuthoringErrorCount(), 1);
  EXPECT_TRUE(Broken(*b));
  EXPECT_FALSE(b->particula->gameObject().activeSelf());
}

}  // namespace
