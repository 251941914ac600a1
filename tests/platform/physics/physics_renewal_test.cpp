// Physics2D::Renew: the simulation made afresh plays on from what the components hold, whatever
// the world went through before, and keeps what they hold: motion, sleep, contacts that touch
// and triggers that overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace {

// A wall of held boxes that a ball knocks down: how it falls depends on the order in which the
// simulation meets its contacts.
class PhysicsRenewalTest : public PhysicsTest {
 protected:
  static constexpr int kColumns = 3, kRows = 5;

  static Vector2 Place(int i) {
    return {6.0f + 1.02f * static_cast<float>(i / kRows),
            0.5f + 1.001f * static_cast<float>(i % kRows)};
  }
  static GameObject* Box(int i) {
    GameObject* b = GameObject::Create("Box");
    b->transform().SetPosition(Vector3(Place(i)));
    b->AddComponent<Rigidbody2D>()->SetKinematic(true);
    b->AddComponent<BoxCollider2D>();
    return b;
  }
  // The boxes in wall order (column by column, bottom up), made in `order` (indices into the
  // wall).
  static std::vector<GameObject*> Wall(const std::vector<int>& order) {
    std::vector<GameObject*> wall(kColumns * kRows);
    for (int i : order) wall[static_cast<size_t>(i)] = Box(i);
    return wall;
  }
  static std::vector<int> WallOrder() {
    std::vector<int> order(kColumns * kRows);
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    return order;
  }
  // Lets the wall go, throws the ball at it and returns every box's pose and motion 3 s later.
  static std::vector<float> KnockDown(const std::vector<GameObject*>& wall, GameObject* ball) {
    for (GameObject* b : wall) b->GetComponent<Rigidbody2D>()->SetKinematic(false);
    auto* thrown = ball->GetComponent<Rigidbody2D>();
    thrown->SetKinematic(false);
    thrown->SetMass(20);
    thrown->SetVelocity({16, 2});
    FixedSteps(150);
    std::vector<float> out;
    for (GameObject* b : wall) {
      const auto* rb = b->GetComponent<Rigidbody2D>();
      const Vector3 p = b->transform().position();
      for (float v : {p.x, p.y, b->transform().rotation(), rb->velocity().x, rb->velocity().y,
                      rb->angularVelocity()})
        out.push_back(v);
    }
    return out;
  }
  // Everything a long session does to the simulation's lists without changing the scene: shapes
  // switched off and on again out of order, objects parked and brought back, boxes carried far
  // away and back, and colliders that come and go.
  static void Churn(const std::vector<GameObject*>& wall) {
    for (size_t i = wall.size(); i-- > 0;)
      wall[i]->GetComponent<BoxCollider2D>()->SetEnabled(false);
    for (size_t i = 0; i < wall.size(); i += 2)
      wall[i]->GetComponent<BoxCollider2D>()->SetEnabled(true);
    for (size_t i = 1; i < wall.size(); i += 2)
      wall[i]->GetComponent<BoxCollider2D>()->SetEnabled(true);
    FixedSteps(1);
    for (size_t i = 0; i < wall.size(); i += 3) wall[i]->SetActive(false);
    std::vector<GameObject*> passing;
    for (int i = 0; i < 7; ++i)
      passing.push_back(Ball({-10.0f - 2.0f * static_cast<float>(i), 20}));
    FixedSteps(2);
    for (size_t i = wall.size(); i-- > 0;) wall[i]->SetActive(true);
    std::vector<Vector3> home;
    for (GameObject* b : wall) home.push_back(b->transform().position());
    for (GameObject* b : wall)
      b->transform().SetPosition(b->transform().position() + Vector3(30, 9, 0));
    FixedSteps(2);
    for (size_t i = wall.size(); i-- > 0;) wall[i]->transform().SetPosition(home[i]);
    for (GameObject* p : passing) GameObject::Destroy(p);
    FixedSteps(2);
  }
};

TEST_F(PhysicsRenewalTest, AWorldRenewedPlaysOnAsOneThatHadNoPast) {
  // The reference: the scene made and renewed at once.
  Ground();
  GameObject* ball = Ball({-2, 3.5f}, 0.5f, /*kinematic=*/true);
  std::vector<GameObject*> wall = Wall(WallOrder());
  FixedSteps(1);
  Physics2D::Renew(wall);
  const std::vector<float> fresh = KnockDown(wall, ball);
  int fallen = 0;  // boxes the ball threw more than half a box from where they stood
  for (size_t i = 0; i < wall.size(); ++i)
    fallen +=
        (Vector2(fresh[i * 6], fresh[i * 6 + 1]) - Place(static_cast<int>(i))).magnitude() > 0.5f;
  ASSERT_GE(fallen, 3);

  struct History {
    const char* what;
    std::vector<int> madeIn;  // the order the boxes are made in
    bool churn;
  };
  std::vector<int> reversed = WallOrder();
  std::reverse(reversed.begin(), reversed.end());
  const History histories[] = {
      {"switched, parked and carried about", WallOrder(), true},
      {"made in another order (a pool grown over several levels)", reversed, false},
      {"both", reversed, true},
  };
  for (const History& h : histories) {
    Engine::Reset();
    Ground();
    ball = Ball({-2, 3.5f}, 0.5f, /*kinematic=*/true);
    wall = Wall(h.madeIn);
    FixedSteps(1);
    if (h.churn) Churn(wall);
    Physics2D::Renew(wall);
    EXPECT_EQ(KnockDown(wall, ball), fresh) << h.what;
  }
}

TEST_F(PhysicsRenewalTest, BodiesKeepTheirMotionSleepAndKind) {
  Ground();
  GameObject* flying = Ball({0, 6});
  GameObject* resting = Ball({3, 0.5f});
  GameObject* held = Ball({6, 4}, 0.5f, /*kinematic=*/true);
  GameObject* parked = Ball({9, 4});
  parked->SetActive(false);
  auto* fly = flying->GetComponent<Rigidbody2D>();
  fly->SetMass(3);
  fly->SetGravityScale(0.5f);
  fly->SetVelocity({4, 2});
  fly->SetAngularVelocity(90);
  FixedSteps(100);  // the resting ball falls asleep
  ASSERT_TRUE(resting->GetComponent<Rigidbody2D>()->IsSleeping());
  fly->SetVelocity({4, 2});
  FixedSteps(1);
  const Vector3 at = flying->transform().position();
  const Vector2 v = fly->velocity();
  const float w = fly->angularVelocity();

  Physics2D::Renew();
  EXPECT_EQ(Engine::FixedAccumulator(), 0.0f);
  EXPECT_EQ(flying->transform().position(), at);
  EXPECT_EQ(fly->velocity(), v);
  EXPECT_FLOAT_EQ(fly->angularVelocity(), w);
  EXPECT_FLOAT_EQ(fly->mass(), 3);
  EXPECT_FLOAT_EQ(fly->gravityScale(), 0.5f);
  EXPECT_TRUE(resting->GetComponent<Rigidbody2D>()->IsSleeping());
  EXPECT_TRUE(held->GetComponent<Rigidbody2D>()->isKinematic());

  FixedSteps(1);
  EXPECT_LT(fly->velocity().y, v.y);  // still falling, at half the world's gravity
  EXPECT_GT(fly->velocity().y, v.y - 9.81f * 0.02f);
  FixedSteps(50);
  EXPECT_EQ(held->transform().position(), Vector3(6, 4, 0));  // held bodies do not fall
  parked->SetActive(true);  // a body first made by the renewal, while its object was off
  FixedSteps(100);
  EXPECT_NEAR(parked->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(Physics2D::BodyCount(), 4);
}

TEST_F(PhysicsRenewalTest, TouchingPairsAndStandingOverlapsDoNotReportAgain) {
  Ground();
  GameObject* ball = Ball({0, 0.5f});
  GameObject* zone = GameObject::Create("Zone");
  zone->transform().SetPosition({0, 2, 0});
  auto* circle = zone->AddComponent<CircleCollider2D>();
  circle->radius = 2;
  circle->isTrigger = true;
  CallRecorder* onBall = Record(ball);
  FixedSteps(60);
  ASSERT_EQ(onBall->collisions.size(), 1u);  // landed on the ground
  ASSERT_EQ(onBall->triggers.size(), 1u);    // inside the zone

  Physics2D::Renew();
  FixedSteps(30);
  EXPECT_EQ(onBall->collisions.size(), 1u);
  EXPECT_EQ(onBall->triggers.size(), 1u);

  // What begins after the renewal reports as always.
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
  FixedSteps(120);
  EXPECT_EQ(onBall->collisions.size(), 2u);
  GameObject* other = Ball({0, 3.5f}, 0.3f, /*kinematic=*/true);
  CallRecorder* onOther = Record(other);
  FixedSteps(1);
  EXPECT_EQ(onOther->triggers.size(), 1u);
}

TEST_F(PhysicsRenewalTest, AnObjectDestroyedInTheFrameOfARenewalLeavesCleanly) {
  Ground();
  GameObject* doomed = Ball({0, 3});
  GameObject* parkedDoomed = Ball({2, 3});
  parkedDoomed->SetActive(false);
  GameObject::Destroy(doomed);
  GameObject::Destroy(parkedDoomed);
  Physics2D::Renew();  // both are still in the scene until the end of the frame
  FixedSteps(3);
  EXPECT_EQ(Physics2D::BodyCount(), 0);
  EXPECT_EQ(Physics2D::ColliderCount(), 1);
}

}  // namespace
