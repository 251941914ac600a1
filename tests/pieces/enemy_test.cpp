// Enemies: blasts, the death leaving the enemies container with the win on the last one,
// parking, settling and the exit. (The 1.5 threshold is in speed_threshold_test.cpp.)
#include <string>

#include "platform/timing/tween.h"
#include "tests/pieces/pieces_fixture.h"

namespace {

TEST_F(PiecesTest, LastDeathWinsFirstDoesNot) {
  Enemy* a = PlaceEnemy({0, 0, 0}, 0, true, false);
  Enemy* b = PlaceEnemy({4, 0, 0}, 1);
  gm_->spawn = 3;  // one character launched: deaths award points
  Audible(2);
  ASSERT_EQ(enemies_->childCount(), 2);

  a->ReaccionContacto(9);
  EXPECT_EQ(Voices(), 1);  // death sound 2
  EXPECT_EQ(enemies_->childCount(), 1);
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_FALSE(Won());
  const int32_t trasPrimera = gm_->score;
  EXPECT_GT(trasPrimera, 0);

  BlastZone({4, 0});  // the second one dies in a blast
  Step(3);
  EXPECT_TRUE(Dead(*b));
  EXPECT_EQ(enemies_->childCount(), 0);
  EXPECT_GT(gm_->score, trasPrimera);
  EXPECT_TRUE(Won());
  EXPECT_EQ(winText_->text, std::to_string(gm_->score));  // won after the points
}

// Two enemies caught by one blast die in the same step's trigger calls: both deaths are
// counted, and the win shows the points of both.
TEST_F(PiecesTest, EnemiesDyingInOneStepAreAllCountedBeforeTheWin) {
  Enemy* a = PlaceEnemy({0, 0, 0}, 0, true, false);
  Enemy* b = PlaceEnemy({1.5f, 0, 0}, 1);
  gm_->spawn = 3;  // one character launched: deaths award points
  ASSERT_EQ(enemies_->childCount(), 2);
  BlastZone({0.75f, 0}, 2);
  Step(1);
  ASSERT_TRUE(Dead(*a) && Dead(*b));
  EXPECT_EQ(enemies_->childCount(), 0);
  // Each death awards at least its fixed part; the label holds the score after both.
  EXPECT_GE(gm_->score, 2 * CanvasGameManager::kAwardPerEnemy);
  EXPECT_TRUE(Won());
  EXPECT_EQ(winText_->text, std::to_string(gm_->score));
}

TEST_F(PiecesTest, DeathPopsTextAndParksOutsideTheContainer) {
  Enemy* e = PlaceEnemy({2, 1, 0});
  e->Enemigo();
  EXPECT_FALSE(e->circleCollider->enabled());
  EXPECT_FALSE(e->boxCollider->enabled());
  EXPECT_TRUE(e->rb->isKinematic());
  Transform& texto = e->textoFlotantes->transform();
  EXPECT_EQ(texto.parent(), nullptr);
  EXPECT_FLOAT_EQ(texto.position().x, 2);
  EXPECT_FLOAT_EQ(texto.position().y, 1);

  StepSeconds(0.3f);
  EXPECT_NEAR(texto.localScale().x, 1, 0.06f);
  StepSeconds(0.35f);
  EXPECT_EQ(texto.parent(), &e->transform());
  EXPECT_TRUE(e->gameObject().activeSelf());
  StepSeconds(1.4f);  // 2.05 s after the death
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_EQ(e->transform().parent(), nullptr);
}

TEST_F(PiecesTest, EntranceTurnsAtOnceAndSetsTheKindsColliders) {
  GameObject* go = BuildEnemigo();
  auto* e = go->GetComponent<Enemy>();
  e->AnimacionEntrada({3, 0, 0}, true, 1);
  EXPECT_FLOAT_EQ(e->transform().rotation(), 30);
  EXPECT_TRUE(e->rb->isKinematic());
  EXPECT_FALSE(e->circleCollider->enabled());
  EXPECT_TRUE(e->boxCollider->enabled());
  EXPECT_EQ(e->boxCollider->size, (Vector2{0.8f, 0.8f}));
  EXPECT_EQ(e->spriteRenderer->sprite, &enemySprite_);
  StepSeconds(1.05f);
  EXPECT_NEAR(e->transform().position().x, 3, 1e-3f);
}

// Released 1.5 s after its entrance, an unfixed enemy falls onto the ground hard enough to die
// without any shot.
TEST_F(PiecesTest, UnfixedEnemyFallsAfterOnePointFiveAndDiesOnLanding) {
  GameObject* suelo = GameObject::Create("Suelo");
  suelo->transform().SetPosition({0, -0.5f, 0});
  suelo->AddComponent<BoxCollider2D>()->size = {20, 1};
  Enemy* e = PlaceEnemy({0, 4, 0}, 0, false, false);
  StepSeconds(1.4f);
  EXPECT_TRUE(e->rb->isKinematic());
  EXPECT_FALSE(Dead(*e));
  StepSeconds(1.5f);
  EXPECT_FALSE(e->rb->isKinematic() && e->circleCollider->enabled());
  EXPECT_TRUE(Dead(*e));
}

TEST_F(PiecesTest, EnemyWithoutHardContactStaysAlive) {
  GameObject* suelo = GameObject::Create("Suelo");
  suelo->transform().SetPosition({0, -0.5f, 0});
  suelo->AddComponent<BoxCollider2D>()->size = {20, 1};
  Enemy* e = PlaceEnemy({0, 0.55f, 0}, 0, false);
  StepSeconds(3);
  EXPECT_FALSE(Dead(*e));
  EXPECT_EQ(e->transform().parent(), enemies_);
}

TEST_F(PiecesTest, EnemyExitShrinksTextButKeepsItActive) {
  Enemy* e = PlaceEnemy({0, 0, 0});
  e->Enemigo();
  StepSeconds(0.1f);
  Tweens::KillAll();
  TimedSequences::StopAll();
  e->AnimacionSalida();
  EXPECT_TRUE(e->rb->isKinematic());
  EXPECT_FALSE(e->circleCollider->enabled());
  EXPECT_TRUE(e->textoFlotantes->activeSelf());
  EXPECT_EQ(e->textoFlotantes->transform().parent(), &e->transform());
  StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(e->textoFlotantes->transform().localScale().x, 0);
}

TEST_F(PiecesTest, EnemyKindOutOfRangeStopsTheEntrance) {
  GameObject* go = BuildEnemigo();
  auto* e = go->GetComponent<Enemy>();
  e->AnimacionEntrada({3, 0, 0}, true, 7);
  expectedAuthoringErrors_ = 1;
  EXPECT_EQ(AuthoringErrorCount(), 1);
  // Still 0 rather than 7, so the bad kind was rejected before being stored.
  EXPECT_EQ(e->tipoDeSprite, 0);
}

}  // namespace
