// Level construction: lists grow only to the largest count, placements come in one frame, the
// take-down deactivates the surplus, a restart makes nothing, new pieces enter from their
// creation spots, enemies go under the container and tanks enter whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/level_build/object_pool_test_support.h"

namespace pool_test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Steps frames until pred holds (at most `limit` seconds); returns the time it first held.
template <class Pred>
float StepUntil(Pred pred, float limit = 5) {
  const float start = static_cast<float>(Time::time);
  while (!pred() && Time::time - start < limit) Engine::RunFrame(kDt);
  return static_cast<float>(Time::time);
}

TEST_F(PoolTest, BlocksGrow12Then8Then15AndOnlyTheMissingOnesAreMade) {
  AddLevel(12);
  AddLevel(8);
  AddLevel(15);
  BuildScene();
  pool_->IniciarPooling();

  // First build: all 12 made at 1.5 s and placed in that same frame.
  float before = 0;
  const float made = StepUntil([&] {
    if (pool_->listBloques.empty()) before = static_cast<float>(Time::time);
    return !pool_->listBloques.empty();
  });
  EXPECT_LT(before, 1.5f);
  EXPECT_GE(made, 1.5f - 1e-4f);
  EXPECT_LT(made, 1.5f + kDt);
  ASSERT_EQ(pool_->listBloques.size(), 12u);
  EXPECT_EQ(ActiveCount(pool_->listBloques), 12);
  for (GameObject* b : pool_->listBloques) EXPECT_EQ(b->transform().parent(), piezas_);
  const std::vector<GameObject*> first = pool_->listBloques;

  StepSeconds(1.5f);
  LevelManager::nivel = 2;
  const uint64_t objectsBefore = ObjectsMade();
  pool_->SiguienteNivelTodos();
  StepSeconds(0.45f);
  EXPECT_EQ(ActiveCount(pool_->listBloques), 12) << "the surplus waits 0.5 s";
  StepSeconds(0.1f);
  EXPECT_EQ(pool_->listBloques, first) << "no block is made for a smaller level";
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(first[i]->activeSelf(), i < 8) << "block " << i;
  EXPECT_EQ(ObjectsMade(), objectsBefore);

  StepSeconds(1.5f);
  LevelManager::nivel = 3;
  pool_->SiguienteNivelTodos();
  StepSeconds(0.55f);
  ASSERT_EQ(pool_->listBloques.size(), 15u);
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(pool_->listBloques[i], first[i]) << "index kept";
  EXPECT_EQ(ActiveCount(pool_->listBloques), 15);
  // After the entrance every block stands on its own layout spot.
  StepSeconds(1.1f);
  for (size_t i = 0; i < 15; ++i) {
    const Vector3 p = pool_->listBloques[i]->transform().position();
    EXPECT_NEAR(p.x, 5.0f + 2.0f * static_cast<float>(i), 1e-3f) << "block " << i;
    EXPECT_NEAR(p.y, 0, 1e-3f) << "block " << i;
  }
}

TEST_F(PoolTest, LevelWithoutTanksDeactivatesTheTanksOfTheLastOne) {
  AddLevel(1, 0, 3);
  AddLevel(1, 0, 0);
  BuildScene();
  pool_->IniciarPooling();
  StepSeconds(2.5f);
  ASSERT_EQ(pool_->listaTanques.size(), 3u);
  EXPECT_EQ(ActiveCount(pool_->listaTanques), 3);
  LevelManager::nivel = 2;
  pool_->SiguienteNivelTodos();
  StepSeconds(0.55f);
  EXPECT_EQ(pool_->listaTanques.size(), 3u);
  EXPECT_EQ(ActiveCount(pool_->listaTanques), 0);
}

TEST_F(PoolTest, RestartMakesNothingAndPlacesTheSamePiecesAgainAfterHalfASecond) {
  AddLevel(3, 2, 1, 2);
  BuildScene();
  pool_->IniciarPooling();
  StepSeconds(3.0f);
  GameObject* block = pool_->listBloques[0];
  GameObject* decor = pool_->listaObjectos[1];
  // Knocked far away during the try.
  block->transform().SetPosition({30, 30, 0});
  decor->transform().SetPosition({-30, 30, 0});
  const uint64_t objectsBefore = ObjectsMade();

  pool_->ResetearTodos();
  StepSeconds(0.45f);
  EXPECT_NEAR(block->transform().position().x, 30, 0.5f) << "nothing is placed before 0.5 s";
  StepSeconds(1.6f);
  EXPECT_EQ(ObjectsMade(), objectsBefore);
  EXPECT_NEAR(block->transform().position().x, 5, 1e-3f);
  EXPECT_NEAR(block->transform().position().y, 0, 1e-3f);
  EXPECT_NEAR(decor->transform().position().x, 8, 1e-3f);
  EXPECT_NEAR(decor->transform().position().y, 12, 1e-3f);
  EXPECT_EQ(ActiveCount(pool_->listBloques), 3);
  EXPECT_EQ(ActiveCount(pool_->listEnemigos), 2);
  EXPECT_EQ(enemigos_->childCount(), 2);
}

TEST_F(PoolTest, RestartBeforeTheFirstBuildPlacesNothingAndReadsNoFurther) {
  AddLevel(4, 2, 1, 1);
  BuildScene();
  pool_->ResetearTodos();
  StepSeconds(1.0f);
  EXPECT_TRUE(pool_->listBloques.empty());
  EXPECT_TRUE(pool_->listEnemigos.empty());
  EXPECT_EQ(AuthoringErrorCount(), 0);
}

// New pieces start from their kind's creation spot: one axis fixed, the other a whole number
// drawn from the kind's range.
TEST_F(PoolTest, NewPiecesStartFromTheirCreationSpots) {
  AddLevel(40, 40, 40, 40);
  BuildScene();
  Random::InitState(7);
  using List = std::vector<GameObject*>&;
  struct Kind {
    const char* name;
    List (*grow)(ObjectPool&);  // grows (and places) the kind, returns its list
    bool xFixed;                // x is the fixed axis (blocks) or y is (the others)
    float fixed;
    int lo, hi;  // inclusive range of the drawn axis
  };
  const Kind kinds[] = {
      {"blocks", [](ObjectPool& p) -> List { return p.PoolingBloques(), p.listBloques; }, true, 45,
       -7, 16},
      {"enemies", [](ObjectPool& p) -> List { return p.PoolingEnemigos(), p.listEnemigos; }, false,
       17, -3, 44},
      {"tanks", [](ObjectPool& p) -> List { return p.PoolingTanques(), p.listaTanques; }, false,
       -18, -3, 44},
      {"decor", [](ObjectPool& p) -> List { return p.PoolingObjectos(), p.listaObjectos; }, false,
       -18, -3, 44},
  };
  ObjectPool& pool = *pool_;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    // The entrance tweens have not moved anything yet.
    const auto& list = k.grow(pool);
    ASSERT_EQ(list.size(), 40u);
    int lowest = 1000, highest = -1000;
    for (GameObject* o : list) {
      const Vector3 p = o->transform().position();
      const float fixed = k.xFixed ? p.x : p.y, drawn = k.xFixed ? p.y : p.x;
      EXPECT_FLOAT_EQ(fixed, k.fixed);
      EXPECT_FLOAT_EQ(drawn, std::round(drawn));
      lowest = std::min(lowest, static_cast<int>(drawn));
      highest = std::max(highest, static_cast<int>(drawn));
    }
    EXPECT_GE(lowest, k.lo);
    EXPECT_LE(highest, k.hi);
    EXPECT_LT(lowest, highest) << "drawn, not constant";
  }
}

TEST_F(PoolTest, PlacedEnemiesAreChildrenOfTheContainer) {
  AddLevel(0, 3);
  AddLevel(0, 1);
  BuildScene();
  pool_->IniciarPooling();
  StepSeconds(1.6f);
  ASSERT_EQ(pool_->listEnemigos.size(), 3u);
  EXPECT_EQ(enemigos_->childCount(), 3);
  for (GameObject* e : pool_->listEnemigos) EXPECT_EQ(e->transform().parent(), enemigos_);
  // A reused enemy beyond the next level's count is retired with the others after 1 s.
  LevelManager::nivel = 2;
  pool_->SiguienteNivelTodos();
  StepSeconds(0.9f);
  EXPECT_EQ(ActiveCount(pool_->listEnemigos), 3);
  StepSeconds(0.2f);
  EXPECT_EQ(ActiveCount(pool_->listEnemigos), 1);
}

TEST_F(PoolTest, TanksEnterWholeAfterAnExplosion) {
  AddLevel(0, 0, 1);
  BuildScene();
  pool_->IniciarPooling();
  StepSeconds(3.0f);
  GameObject* tank = pool_->listaTanques[0];
  // Left blown up: grown and switched off.
  tank->transform().SetLocalScale({3.6f, 3.6f, 1});
  tank->SetActive(false);
  pool_->ResetearTodos();
  StepSeconds(0.55f);
  EXPECT_TRUE(tank->activeSelf());
  EXPECT_FLOAT_EQ(tank->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(tank->transform().localScale().y, 1.2f);
}

TEST_F(PoolTest, DecorObjectsTakeTheirKindsLookAndColliders) {
  AddLevel(0, 0, 0, 1);
  BuildScene();
  pool_->PoolingObjectos();
  GameObject* o = pool_->listaObjectos[0];
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(o->GetComponent<SpriteRenderer>()->sprite, &decorSprite_);
  auto* box = o->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(box->size, (Vector2{2, 1}));
  EXPECT_FALSE(o->GetComponent<EdgeCollider2D>()->enabled());
  StepSeconds(1.1f);
  EXPECT_NEAR(o->transform().localRotation(), 15, 1e-3f);
  // The take-down switches both colliders off.
  pool_->DesactivarObjectos();
  EXPECT_FALSE(box->enabled());
}

TEST_F(PoolTest, OutOfRangeDecorKindStopsThatPlacementWithAnAuthoringError) {
  NivelesSo& level = AddLevel(0, 0, 0, 2);
  level.posicionesObjectos[0].tipoDeSprite = 5;
  BuildScene();
  pool_->PoolingObjectos();
  EXPECT_EQ(AuthoringErrorCount(), 1);
  EXPECT_FALSE(pool_->listaObjectos[1]->activeSelf()) << "the placement stopped at entry 0";
}

}  // namespace
}  // namespace pool_test
