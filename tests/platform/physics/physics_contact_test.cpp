// Solid contacts on real Box2D: relative speed at impact, one report per touch, compound bodies.
#include <cmath>

#include "tests/platform/physics/physics_test_support.h"

namespace {

class PhysicsContactTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// Steps until the first contact report, at most `limit` steps.
int StepUntilContact(const CallRecorder& r, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (!r.collisions.empty()) return i;
    Engine::RunFrame(0.02f);
  }
  return limit;
}

TEST_P(PhysicsContactTest, DropReportsImpactSpeedOfFreeFall) {
  const float h = GetParam();
  GameObject* ground = Ground();
  GameObject* ball = Ball({0, h + 0.5f});  // the ball's bottom h above the ground
  CallRecorder* onBall = Record(ball);
  CallRecorder* onGround = Record(ground);

  StepUntilContact(*onBall, 500);
  ASSERT_EQ(onBall->collisions.size(), 1u);
  const Collision2D& c = onBall->collisions[0];
  const float expected = std::sqrt(2.0f * 9.81f * h);
  EXPECT_NEAR(c.relativeVelocity.magnitude(), expected, 0.05f * expected);
  // Seen from the ball, the ground comes up at it.
  EXPECT_GT(c.relativeVelocity.y, 0.0f);
  EXPECT_EQ(c.gameObject, ground);
  EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider2D>());
  EXPECT_EQ(c.otherCollider, ball->GetComponent<CircleCollider2D>());
  EXPECT_EQ(c.rigidbody, nullptr);

  ASSERT_EQ(onGround->collisions.size(), 1u);
  const Collision2D& g = onGround->collisions[0];
  EXPECT_EQ(g.gameObject, ball);
  EXPECT_EQ(g.rigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_FLOAT_EQ(g.relativeVelocity.x, -c.relativeVelocity.x);
  EXPECT_FLOAT_EQ(g.relativeVelocity.y, -c.relativeVelocity.y);
  EXPECT_NEAR(g.point.y, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Heights, PhysicsContactTest, ::testing::Values(1.0f, 3.0f, 8.0f));

TEST_F(PhysicsTest, RestingContactReportsOnceAndAgainAfterABounce) {
  Ground();
  GameObject* ball = Ball({0, 2});
  CallRecorder* r = Record(ball);
  FixedSteps(200);  // lands and rests (and falls asleep) on the ground
  ASSERT_EQ(r->collisions.size(), 1u);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);

  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetVelocity({0, 5});
  FixedSteps(10);
  EXPECT_GT(ball->transform().position().y, 1.0f);  // really left the ground
  EXPECT_EQ(r->collisions.size(), 1u);
  FixedSteps(100);
  ASSERT_EQ(r->collisions.size(), 2u);
  EXPECT_NEAR(r->collisions[1].relativeVelocity.magnitude(), 5.0f, 0.3f);
}

TEST_F(PhysicsTest, ContactBetweenTwoNonDynamicBodiesIsNotReported) {
  Ground();
  GameObject* k = Ball({0, 0.4f}, 0.5f, /*kinematic=*/true);  // overlapping the ground
  CallRecorder* r = Record(k);
  FixedSteps(20);
  EXPECT_TRUE(r->collisions.empty());
}

TEST_F(PhysicsTest, ChildColliderIsPartOfTheParentBodyAndReportsToBoth) {
  Ground();
  GameObject* parent = Ball({0, 3});
  GameObject* child = GameObject::Create("Foot");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, -1.5f, 0});
  auto* foot = child->AddComponent<BoxCollider2D>();
  foot->size = {1, 1};
  CallRecorder* onChild = Record(child);
  CallRecorder* onParent = Record(parent);
  auto* rb = parent->GetComponent<Rigidbody2D>();

  EXPECT_EQ(foot->attachedRigidbody(), rb);
  EXPECT_EQ(Physics2D::BodyCount(), 1);
  FixedSteps(1);
  // One body: the mass is the circle's plus the box's (density 1).
  EXPECT_NEAR(rb->mass(), Mathf::PI * 0.25f + 1.0f, 1e-3f);

  FixedSteps(150);
  // The foot (bottom at parent y - 2) lands first and holds the parent up.
  EXPECT_NEAR(parent->transform().position().y, 2.0f, 0.05f);
  EXPECT_NEAR(child->transform().position().y, 0.5f, 0.05f);
  ASSERT_EQ(onChild->collisions.size(), 1u);
  EXPECT_EQ(onChild->collisions[0].otherCollider, foot);
  // The body's object hears about its part's contact too.
  ASSERT_EQ(onParent->collisions.size(), 1u);
  EXPECT_EQ(onParent->collisions[0].otherCollider, foot);
}

TEST_F(PhysicsTest, EdgeChainGroundReportsOnceWhileRollingAcrossSegments) {
  GameObject* ground = GameObject::Create("Terrain");
  auto* edge = ground->AddComponent<EdgeCollider2D>();
  edge->points = {{-20, 0}, {-1, 0}, {0, 0}, {1, 0}, {20, 0}};
  GameObject* ball = Ball({-2, 0.6f});
  ball->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
  CallRecorder* r = Record(ball);
  FixedSteps(100);
  EXPECT_GT(ball->transform().position().x, 2.0f);  // rolled over several segments
  EXPECT_EQ(r->collisions.size(), 1u);
}

TEST_F(PhysicsTest, TimeScaleZeroStopsTheSimulation) {
  GameObject* ball = Ball({0, 10});
  FixedSteps(5);
  float y = ball->transform().position().y;
  EXPECT_LT(y, 10.0f);
  Time::timeScale = 0;
  Step(30);
  EXPECT_EQ(ball->transform().position().y, y);
  Time::timeScale = 0.5f;
  Step(3, 0.04f);  // 0.06 scaled seconds: three fixed steps
  float dropped = y - ball->transform().position().y;
  EXPECT_GT(dropped, 0.0f);
  Time::timeScale = 1;
}

}  // namespace

namespace {

// Highest the ball's bottom gets after its first bounce, in world units above the ground.
float ReboundHeight(GameObject& ball, float radius) {
  auto* rb = ball.GetComponent<Rigidbody2D>();
  bool falling = true;
  float high = 0;
  for (int i = 0; i < 300; ++i) {
    Engine::RunFrame(0.02f);
    const float vy = rb->velocity().y;
    if (falling && vy > 0) falling = false;
    if (!falling) high = std::max(high, ball.transform().position().y - radius);
  }
  return high;
}

}  // namespace

// A surface's bounciness sends a dropped ball back up by its square (energy), the larger of the
// two surfaces counts, and nothing bounces higher than it fell however bouncy it is said to be.
TEST_F(PhysicsTest, BouncinessSendsADroppedBallBackUp) {
  struct Case {
    const char* what;
    float ground, ball;  // bounciness of each
    float low, high;     // rebound as a share of the 2-unit drop
  } cases[] = {
      {"dead surfaces", 0, 0, 0, 0.01f},
      {"a bouncy ground", 0.8f, 0, 0.55f, 0.7f},
      {"a bouncy ball on a dead ground", 0, 0.8f, 0.55f, 0.7f},
      {"bounciness 5 is held to 1", 5, 0, 0.9f, 1.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* ground = Ground();
    ground->GetComponent<Collider2D>()->SetMaterial(Collider2D::kDefaultFriction, c.ground);
    GameObject* ball = Ball({0, 2.5f});
    ball->GetComponent<Collider2D>()->SetMaterial(Collider2D::kDefaultFriction, c.ball);
    const float share = ReboundHeight(*ball, 0.5f) / 2;
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
    GameObject::Destroy(ground);
    GameObject::Destroy(ball);
    FixedSteps(1);
  }
}

// A box pushed along the ground slides farther the lower the friction, and a change of the
// surface reaches a contact that has already begun.
TEST_F(PhysicsTest, FrictionDecidesHowFarAPushedBoxSlides) {
  auto slide = [](float friction, bool changeAfterLanding) {
    GameObject* ground = Ground(200);
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({0, 0.5f, 0});
    auto* rb = box->AddComponent<Rigidbody2D>();
    auto* collider = box->AddComponent<BoxCollider2D>();
    if (!changeAfterLanding) collider->SetMaterial(friction, 0);
    FixedSteps(10);  // resting on the ground: the contact is there
    if (changeAfterLanding) collider->SetMaterial(friction, 0);
    rb->SetVelocity({4, 0});
    FixedSteps(200);
    const float x = box->transform().position().x;
    GameObject::Destroy(ground);
    GameObject::Destroy(box);
    FixedSteps(1);
    return x;
  };
  const float plain = slide(Collider2D::kDefaultFriction, false);
  const float icy = slide(0.02f, false);
  // v^2 / (2 g mu): about 2 units at 0.4; the geometric mean with the ground's 0.4 at 0.02.
  EXPECT_NEAR(plain, 16.0f / (2 * 9.81f * 0.4f), 0.3f);
  EXPECT_GT(icy, 3 * plain);
  EXPECT_NEAR(slide(0.02f, true), icy, 0.2f);
  EXPECT_EQ(GameObject::Create("Fresh")->AddComponent<BoxCollider2D>()->friction(),
            Collider2D::kDefaultFriction);
}
