// The block kinds that move their own way, as shipped, on real Box2D: the rubber kind throws back
// a ball and a falling box, the floating crate rises when nothing holds it down and stays under
// a load, the ice box slides far on a push; each stands still at rest, breaks in a blast, and a
// pooled block that was one of them is plain again when it enters as another kind.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tests/pieces/shipped_pieces_fixture.h"

namespace {

using BlockMotion = shipped_pieces::ShippedPiecesTest;

// The first shipped block kind (a 1 x 1 box) for which `is` holds; -1 when there is none.
int32_t KindWhere(const std::vector<const SpritesSo*>& kinds,
                  const std::function<bool(const SpritesSo&)>& is) {
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i]->boxColider && kinds[i]->boxColiderSize.x == 1 &&
        kinds[i]->boxColiderSize.y == 1 && is(*kinds[i]))
      return static_cast<int32_t>(i);
  return -1;
}

class BlockMotionTest : public BlockMotion {
 protected:
  void SetUp() override {
    BlockMotion::SetUp();
    const auto& kinds = config_.contenedorTipoBloques;
    plain_ = KindWhere(kinds, [](const SpritesSo& k) {
      return k.bounciness == 0 && k.gravityScale == 1 && k.friction == 0.4f &&
             !k.desactivarExplosiones;
    });
    rubber_ = KindWhere(kinds, [](const SpritesSo& k) { return k.bounciness > 0.5f; });
    floating_ = KindWhere(kinds, [](const SpritesSo& k) { return k.gravityScale < 0; });
    icy_ = KindWhere(kinds, [](const SpritesSo& k) { return k.friction < 0.1f; });
    ASSERT_GE(plain_, 0);
    ASSERT_GE(rubber_, 0) << "no rubber kind shipped";
    ASSERT_GE(floating_, 0) << "no floating kind shipped";
    ASSERT_GE(icy_, 0) << "no icy kind shipped";
    // A static floor whose top is at y = 0.
    GameObject* floor = GameObject::Create("Suelo");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider2D>()->size = {400, 1};
  }
  // A block of `kind` standing on the floor at x, handed to physics (dynamic) unless fixed.
  Bloques* OnFloor(float x, int32_t kind, bool fixed = false, float y = 0.5f) {
    return PlaceBlock({x, y + 0.005f, 0}, kind, fixed);
  }
  const SpritesSo& Kind(int32_t k) const {
    return *config_.contenedorTipoBloques[static_cast<size_t>(k)];
  }
  // Share of its speed a weightless ball keeps coming back off a fixed block it hit at 4
  // units per second.
  float BallComesBack(Bloques& target) {
    const Vector3 at = target.transform().position();
    GameObject* ball = Bullet({at.x - 1.5f, at.y}, {4, 0});
    StepSeconds(1.0f);
    const Vector2 v = ball->GetComponent<Rigidbody2D>()->velocity();
    return v.x < 0 ? -v.x / 4 : 0;
  }
  int32_t plain_ = -1, rubber_ = -1, floating_ = -1, icy_ = -1;
};

TEST_F(BlockMotionTest, RubberThrowsBackABallAndAFallingBox) {
  Bloques* rubber = OnFloor(0, rubber_, true, 3);
  Bloques* wood = OnFloor(20, plain_, true, 3);
  const float fromRubber = BallComesBack(*rubber);
  const float fromWood = BallComesBack(*wood);
  EXPECT_GT(fromRubber, 0.7f);
  EXPECT_LT(fromWood, 0.2f);
  EXPECT_FALSE(Broken(*rubber)) << "4 units per second is far below its break speed";

  // A box dropped one unit onto each comes back up off the rubber only.
  auto rebound = [&](float x) {
    Bloques* box = PlaceBlock({x, 5.5f, 0}, plain_, false, false);
    StepSeconds(2.0f);  // still while it enters, then it falls
    float high = 0, lowest = 1e9f;
    bool rising = false;
    for (int i = 0; i < 90; ++i) {
      Step(1);
      const float y = box->transform().position().y;
      lowest = std::min(lowest, y);
      if (y > lowest + 0.01f) rising = true;
      if (rising) high = std::max(high, y - lowest);
    }
    return high;
  };
  EXPECT_GT(rebound(0), 0.4f);
  EXPECT_LT(rebound(20), 0.05f);
}

TEST_F(BlockMotionTest, AFloatingCrateRisesOnlyWhenNothingHoldsItDown) {
  Bloques* free = OnFloor(0, floating_);
  Bloques* held = OnFloor(10, floating_);
  Bloques* load = OnFloor(10, plain_, false, 1.5f);
  StepSeconds(2.0f);
  EXPECT_GT(free->transform().position().y, 3.0f) << "nothing on it: it rises";
  EXPECT_NEAR(held->transform().position().y, 0.5f, 0.02f) << "a box on it holds it down";
  // A small blast takes the load alone: the crate goes up.
  GameObject* blast = BlastZone({10, 1.8f}, 0.3f);
  Step(3);
  GameObject::Destroy(blast);  // gone before the crate comes up through it
  StepSeconds(1.5f);
  EXPECT_TRUE(Broken(*load));
  EXPECT_GT(held->transform().position().y, 2.0f);
  EXPECT_FALSE(Broken(*free));
}

TEST_F(BlockMotionTest, TheIceBoxSlidesFarOnAPush) {
  Bloques* ice = OnFloor(0, icy_);
  Bloques* wood = OnFloor(50, plain_);
  for (Bloques* b : {ice, wood}) b->rb->SetVelocity({4, 0});
  StepSeconds(3.0f);
  const float iceRan = ice->transform().position().x;
  const float woodRan = wood->transform().position().x - 50;
  EXPECT_GT(woodRan, 0.5f);
  EXPECT_GT(iceRan, 3 * woodRan);
}

TEST_F(BlockMotionTest, EachStandsStillAtRestAndBreaksInABlast) {
  const int32_t kinds[] = {rubber_, icy_, floating_};
  std::vector<Bloques*> blocks;
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const float x = static_cast<float>(i) * 6;
    blocks.push_back(OnFloor(x, kinds[i]));
    // The floating crate is held down by a box on it.
    if (kinds[i] == floating_) OnFloor(x, plain_, false, 1.5f);
  }
  StepSeconds(3.0f);
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE("kind " + std::to_string(kinds[i]));
    EXPECT_NEAR(blocks[i]->transform().position().x, static_cast<float>(i) * 6, 0.05f);
    EXPECT_NEAR(blocks[i]->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(blocks[i]->rb->velocity().magnitude(), 0.05f);
    EXPECT_FALSE(Broken(*blocks[i]));
    ASSERT_FALSE(Kind(kinds[i]).desactivarExplosiones);
    BlastZone({static_cast<float>(i) * 6, 0.5f}, 0.6f);
  }
  Step(3);
  for (Bloques* b : blocks) EXPECT_TRUE(Broken(*b));
}

TEST_F(BlockMotionTest, APooledBlockIsPlainAgainAsAnotherKind) {
  for (int32_t special : {rubber_, floating_, icy_}) {
    SCOPED_TRACE("kind " + std::to_string(special));
    Bloques* b = OnFloor(0, special);
    EXPECT_EQ(b->boxCollider->bounciness(), Kind(special).bounciness);
    EXPECT_EQ(b->boxCollider->friction(), Kind(special).friction);
    EXPECT_EQ(b->rb->gravityScale(), Kind(special).gravityScale);
    b->AnimacionSalida();
    b->AnimacionEntrada({0, 0.505f, 0}, 0, {1, 1, 1}, false, plain_, false);
    EXPECT_EQ(b->boxCollider->bounciness(), 0);
    EXPECT_EQ(b->boxCollider->friction(), Collider2D::kDefaultFriction);
    EXPECT_EQ(b->rb->gravityScale(), 1);
    GameObject::Destroy(&b->gameObject());
    Step(1);
  }
}

}  // namespace

namespace {
// What rests on a block falls (or rises) once the block breaks, even after the stack has gone
// to sleep: the break wakes what touched it.
TEST_F(BlockMotionTest, WhatRestedOnABrokenBlockMovesOnEvenAfterSleeping) {
  Bloques* support = OnFloor(0, plain_);
  Bloques* top = OnFloor(0, plain_, false, 1.5f);
  Bloques* crate = OnFloor(10, floating_);
  Bloques* load = OnFloor(10, plain_, false, 1.5f);
  StepSeconds(6);  // the stacks are at rest, asleep
  ASSERT_TRUE(top->rb->IsSleeping());
  ASSERT_TRUE(crate->rb->IsSleeping());
  GameObject* under = BlastZone({0, 0.3f}, 0.2f);
  GameObject* over = BlastZone({10, 1.8f}, 0.2f);
  Step(3);
  GameObject::Destroy(under);
  GameObject::Destroy(over);
  ASSERT_TRUE(Broken(*support));
  ASSERT_TRUE(Broken(*load));
  StepSeconds(1);
  EXPECT_LT(top->transform().position().y, 0.6f) << "the top box falls to the floor";
  EXPECT_GT(crate->transform().position().y, 1.5f) << "the crate rises";
}
}  // namespace
