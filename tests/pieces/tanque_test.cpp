// Explosive tanks: no reaction before arming, the explosion and the reset 1 s later, and a
// two-tank chain that reaches an enemy behind the second tank. (The 1.5 threshold is in
// speed_threshold_test.cpp.)
#include <string>

#include "tests/pieces/pieces_fixture.h"

namespace {

TEST_F(PiecesTest, TankIgnoresBlastsAndHitsBeforeItIsArmed) {
  TanqueExplosivo* t = PlaceTank({0, 0, 0}, true, false);
  StepSeconds(0.5f);
  GameObject* zona = BlastZone({0, 0});
  Bullet({-1.5f, 0}, {8, 0});
  StepSeconds(0.8f);  // 1.3 s after the entrance: the ball has passed through
  EXPECT_FALSE(Exploding(*t));
  EXPECT_FALSE(t->boxCollider2D->enabled());
  GameObject::Destroy(zona);
  StepSeconds(0.4f);
  EXPECT_TRUE(t->boxCollider2D->enabled());
  EXPECT_FALSE(Exploding(*t));

  GameObject* pelota2 = BlastZone({0, 0}, 0.3f);
  pelota2->SetTag("Pelota2");
  Step(3);
  EXPECT_TRUE(Exploding(*t));
}

TEST_F(PiecesTest, ExplosionThenResetOneSecondLater) {
  TanqueExplosivo* t = PlaceTank({0, 0, 0});
  t->transform().SetLocalRotation(40);
  Audible(9);
  t->ReaccionContacto(9);
  EXPECT_EQ(Voices(), 1);
  EXPECT_TRUE(t->rb->isKinematic());
  EXPECT_FALSE(t->boxCollider2D->enabled());
  EXPECT_FLOAT_EQ(t->transform().rotation(), 0);

  StepSeconds(0.5f);
  EXPECT_TRUE(t->collider2d->gameObject().activeSelf());
  EXPECT_GT(t->transform().localScale().x, 1.2f);
  EXPECT_TRUE(t->spriteRenderer->sprite == &frameA_ || t->spriteRenderer->sprite == &frameB_);

  StepSeconds(0.55f);  // 1.05 s after it was set off
  EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_EQ(t->transform().localScale(), (Vector3{1.2f, 1.2f, 1}));
  EXPECT_EQ(t->spriteRenderer->sprite, &tankDefault_);
  EXPECT_FLOAT_EQ(t->collider2d->radius, 0.2f);
  EXPECT_EQ(t->collider2d->transform().localScale(), (Vector3{1, 1, 1}));
  EXPECT_FALSE(t->collider2d->gameObject().activeSelf());
  EXPECT_FALSE(t->boxCollider2D->enabled());
  EXPECT_TRUE(t->rb->isKinematic());
}

// A ball sets off the first tank; its blast sets off the second, whose blast kills the enemy
// behind it, out of the first blast's reach. That enemy was the last: the level is won.
TEST_F(PiecesTest, ChainReactionReachesEnemyBehindSecondTank) {
  Enemy* e = PlaceEnemy({3.4f, 0, 0}, 0, true, false);
  TanqueExplosivo* b = PlaceTank({1.7f, 0, 0}, true, false);
  TanqueExplosivo* a = PlaceTank({0, 0, 0});
  Bullet({-1.5f, 0}, {3, 0});
  StepSeconds(0.6f);
  EXPECT_TRUE(Exploding(*a));
  EXPECT_FALSE(Dead(*e));

  StepSeconds(2.5f);
  EXPECT_TRUE(Dead(*e));
  EXPECT_FALSE(b->gameObject().activeSelf());  // exploded and reset
  EXPECT_EQ(b->spriteRenderer->sprite, &tankDefault_);
  EXPECT_TRUE(Won());
}

// Two tanks whose blasts overlap: the second, set off by the first, must not set the first off
// again while it is still exploding. Each goes off once and is parked 1 s after it was set off.
TEST_F(PiecesTest, TanksWithOverlappingBlastsEachGoOffOnce) {
  TanqueExplosivo* b = PlaceTank({1.7f, 0, 0}, true, false);
  TanqueExplosivo* a = PlaceTank({0, 0, 0});
  a->ReaccionContacto(9);
  int frames = 0;
  for (; frames < 60 && !Exploding(*b); ++frames) Step(1);
  ASSERT_TRUE(Exploding(*b)) << "the first blast reaches the second tank";
  StepSeconds(1.05f - static_cast<float>(frames) / 60.0f);  // 1.05 s after the first went off
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->transform().localScale(), (Vector3{1.2f, 1.2f, 1}));
  EXPECT_EQ(a->spriteRenderer->sprite, &tankDefault_);
  StepSeconds(1.5f);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(b->transform().localScale(), (Vector3{1.2f, 1.2f, 1}));
}

TEST_F(PiecesTest, TankTemplateRestsWithAnInactiveTaggedBlastZone) {
  TanqueExplosivo* t = PlaceTank({0, 0, 0}, true, false);
  EXPECT_EQ(t->collider2d->gameObject().tag(), "ExplosionTanque");
  EXPECT_TRUE(t->collider2d->isTrigger);
  EXPECT_EQ(t->collider2d->transform().parent(), &t->transform());
  EXPECT_FALSE(t->collider2d->gameObject().activeSelf());
  EXPECT_EQ(t->spriteRenderer->sprite, &tankDefault_);
}

}  // namespace
