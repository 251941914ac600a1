// Rigid bodies: kinematic switching, sleep, activation, transforms moved by code, mass,
// rotation freeze and shape rebuilding.
#include <limits>

#include "platform/core/log.h"
#include "tests/platform/physics/physics_test_support.h"

namespace {

TEST_F(PhysicsTest, KinematicToggleKeepsTheBodyWhereItIs) {
  GameObject* ball = Ball({0, 10});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  FixedSteps(20);
  Vector3 at = ball->transform().position();
  ASSERT_LT(at.y, 9.5f);
  rb->Sleep();
  rb->SetKinematic(true);
  FixedSteps(20);
  EXPECT_EQ(ball->transform().position(), at);
  EXPECT_EQ(rb->position(), at.xy());
  rb->SetKinematic(false);
  FixedSteps(1);
  // Falls again from where it was held: one step of gravity, no jump.
  EXPECT_NEAR(ball->transform().position().y, at.y, 0.01f);
  EXPECT_LT(ball->transform().position().y, at.y);
  EXPECT_EQ(ball->transform().position().x, at.x);
}

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsTheBody) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetKinematic(true);
  FixedSteps(2);
  ball->transform().SetPosition({3, 4, 0});
  ball->transform().SetRotation(30);
  FixedSteps(1);
  EXPECT_EQ(rb->position(), Vector2(3, 4));
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-4f);
  // Now falling from there.
  rb->SetKinematic(false);
  FixedSteps(10);
  EXPECT_EQ(ball->transform().position().x, 3.0f);
  EXPECT_LT(ball->transform().position().y, 4.0f);
}

TEST_F(PhysicsTest, SleepStopsTheBodyUntilSomethingTouchesIt) {
  Ground();
  GameObject* low = Ball({0, 3});
  auto* rb = low->GetComponent<Rigidbody2D>();
  rb->SetVelocity({2, 2});
  rb->Sleep();
  EXPECT_EQ(rb->velocity(), Vector2());
  EXPECT_TRUE(rb->IsSleeping());
  FixedSteps(30);
  EXPECT_EQ(low->transform().position(), Vector3(0, 3, 0));
  // A ball dropped onto it wakes it; both then come down.
  Ball({0.3f, 6});
  FixedSteps(200);
  EXPECT_LT(low->transform().position().y, 1.0f);
}

TEST_F(PhysicsTest, InactiveObjectLeavesTheWorldAndComesBackWhereItsTransformIs) {
  Ground();
  GameObject* ball = Ball({0, 5});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  FixedSteps(5);
  ball->SetActive(false);
  EXPECT_EQ(Physics2D::BodyCount(), 0);
  EXPECT_EQ(Physics2D::OverlapPoint(ball->transform().position().xy()), nullptr);
  Vector3 held = ball->transform().position();
  FixedSteps(20);
  EXPECT_EQ(ball->transform().position(), held);

  // A ball parked inside the ground while away must not block it either.
  GameObject* other = Ball({10, 5});
  FixedSteps(120);
  EXPECT_NEAR(other->transform().position().y, 0.5f, 0.02f);

  ball->transform().SetPosition({-4, 7, 0});
  ball->SetActive(true);
  EXPECT_EQ(Physics2D::BodyCount(), 2);
  EXPECT_EQ(rb->position(), Vector2(-4, 7));
  FixedSteps(1);
  EXPECT_EQ(ball->transform().position().x, -4.0f);
  EXPECT_LT(ball->transform().position().y, 7.0f);
  EXPECT_GT(ball->transform().position().y, 6.5f);
}

TEST_F(PhysicsTest, SetMassStaysWhenTheShapeChanges) {
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->mass(), Mathf::PI * 0.25f, 1e-4f);  // density 1, radius 0.5
  rb->SetMass(2);
  ball->GetComponent<CircleCollider2D>()->radius = 2.5f;
  ball->transform().SetLocalScale({0.55f, 0.55f, 1});
  FixedSteps(1);
  EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
  rb->SetKinematic(true);
  rb->SetKinematic(false);
  EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
}

TEST_F(PhysicsTest, FrozenRotationDoesNotTurnOnLanding) {
  Ground();
  auto drop = [](bool freeze, float x) {
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({x, 3, 0});
    box->transform().SetRotation(30);
    auto* rb = box->AddComponent<Rigidbody2D>();
    rb->SetFreezeRotation(freeze);
    rb->SetAngularVelocity(90);
    box->AddComponent<BoxCollider2D>()->size = {2, 1};
    return box;
  };
  GameObject* frozen = drop(true, -5);
  GameObject* free = drop(false, 5);
  FixedSteps(150);
  EXPECT_FLOAT_EQ(frozen->transform().rotation(), 30.0f);
  EXPECT_GT(std::fabs(free->transform().rotation() - 30.0f), 10.0f);
}

TEST_F(PhysicsTest, ShapesFollowScaleSizeAndOffsetChanges) {
  GameObject* o = GameObject::Create("Box");
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = {1, 1};
  FixedSteps(1);
  EXPECT_FALSE(box->OverlapPoint({0.9f, 0}));
  box->size = {2, 1};
  FixedSteps(1);
  EXPECT_TRUE(box->OverlapPoint({0.9f, 0}));
  o->transform().SetLocalScale({1, 3, 1});
  FixedSteps(1);
  EXPECT_TRUE(box->OverlapPoint({0, 1.4f}));
  box->offset = {5, 0};
  FixedSteps(1);
  EXPECT_FALSE(box->OverlapPoint({0, 0}));
  EXPECT_TRUE(box->OverlapPoint({5, 0}));
  // A circle scales by its larger axis.
  auto* circle = GameObject::Create("Circle")->AddComponent<CircleCollider2D>();
  circle->transform().SetLocalScale({0.5f, 2, 1});
  FixedSteps(1);
  EXPECT_TRUE(circle->OverlapPoint({0.95f, 0}));
  // Zero scale: no shape until it grows.
  circle->transform().SetLocalScale({0, 0, 1});
  FixedSteps(1);
  EXPECT_FALSE(circle->HasShape());
  circle->transform().SetLocalScale({1, 1, 1});
  FixedSteps(1);
  EXPECT_TRUE(circle->HasShape());
}

// Fields written by code are compared with the built ones as floats before every step: a write
// that changes a value builds the shape once; one that keeps it (the same value, or a zero of the
// other sign) builds nothing; a NaN equals nothing, so it is built again every step.
struct FieldWrite {
  const char* what;
  void (*write)(BoxCollider2D& box, CircleCollider2D& circle);
  int buildsInThreeSteps;
};

class ColliderFieldWriteTest : public PhysicsTest,
                               public ::testing::WithParamInterface<FieldWrite> {};

TEST_P(ColliderFieldWriteTest, RebuildsExactlyWhenAComparedValueChanged) {
  const FieldWrite& c = GetParam();
  // A static box on its own body and a circle on a body's own object.
  auto* box = GameObject::Create("Box")->AddComponent<BoxCollider2D>();
  box->size = {1, 1};
  auto* circle = Ball({5, 5}, 0.5f, true)->GetComponent<CircleCollider2D>();
  FixedSteps(2);
  const int before = PhysicsWorld::Get().rebuilds();
  FixedSteps(2);
  ASSERT_EQ(PhysicsWorld::Get().rebuilds(), before) << "built again with nothing written";
  c.write(*box, *circle);
  FixedSteps(3);
  EXPECT_EQ(PhysicsWorld::Get().rebuilds() - before, c.buildsInThreeSteps) << c.what;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Writes, ColliderFieldWriteTest,
    ::testing::Values(
        FieldWrite{"box width", [](BoxCollider2D& b, CircleCollider2D&) { b.size.x = 2; }, 1},
        FieldWrite{"box height alone", [](BoxCollider2D& b, CircleCollider2D&) { b.size.y = 2; },
                   1},
        FieldWrite{"box offset y alone",
                   [](BoxCollider2D& b, CircleCollider2D&) { b.offset.y = 0.25f; }, 1},
        FieldWrite{"box size as it was",
                   [](BoxCollider2D& b, CircleCollider2D&) {
                     b.size = {1, 1};
                   },
                   0},
        FieldWrite{"box offset x to -0",
                   [](BoxCollider2D& b, CircleCollider2D&) { b.offset.x = -0.0f; }, 0},
        FieldWrite{"box width NaN", [](BoxCollider2D& b, CircleCollider2D&) { b.size.x = kNaN; },
                   3},
        FieldWrite{"box height NaN", [](BoxCollider2D& b, CircleCollider2D&) { b.size.y = kNaN; },
                   3},
        FieldWrite{"box offset x NaN",
                   [](BoxCollider2D& b, CircleCollider2D&) { b.offset.x = kNaN; }, 3},
        FieldWrite{"box offset y NaN",
                   [](BoxCollider2D& b, CircleCollider2D&) { b.offset.y = kNaN; }, 3},
        FieldWrite{"circle radius", [](BoxCollider2D&, CircleCollider2D& c) { c.radius = 0.75f; },
                   1},
        FieldWrite{"circle radius NaN",
                   [](BoxCollider2D&, CircleCollider2D& c) { c.radius = kNaN; }, 3},
        FieldWrite{"circle offset to -0",
                   [](BoxCollider2D&, CircleCollider2D& c) {
                     c.offset = {-0.0f, -0.0f};
                   },
                   0},
        FieldWrite{"circle made a trigger",
                   [](BoxCollider2D&, CircleCollider2D& c) { c.isTrigger = true; }, 1}));

// A collider at rest whose object is put under a body joins that body on the next step, and one
// taken out from under it gets a static body of its own again.
TEST_F(PhysicsTest, ColliderPutUnderABodyOrTakenFromItChangesBodyOnTheNextStep) {
  GameObject* ball = Ball({0, 5}, 0.5f, true);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({3, 0, 0});
  auto* box = wall->AddComponent<BoxCollider2D>();
  FixedSteps(5);
  ASSERT_EQ(box->attachedRigidbody(), nullptr);
  wall->transform().SetParent(&ball->transform(), true);
  FixedSteps(1);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  rb->SetPosition({10, 5});
  FixedSteps(1);
  EXPECT_TRUE(box->OverlapPoint({13, 0}));
  EXPECT_FALSE(box->OverlapPoint({3, 0}));
  wall->transform().SetParent(nullptr, true);
  FixedSteps(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  rb->SetPosition({20, 5});
  FixedSteps(1);
  EXPECT_TRUE(box->OverlapPoint({13, 0}));
}

// A part below a body, turned on its own: its shape (offset one unit along its x) goes round with
// it, and back when it is turned to zero of either sign or to a turn too small to tell.
TEST_F(PhysicsTest, PartTurnedBelowItsBodyCarriesItsShapeRound) {
  GameObject* body = Ball({0, 5}, 0.25f, true);
  GameObject* part = GameObject::Create("Part");
  part->transform().SetParent(&body->transform(), false);
  part->transform().SetLocalPosition({3, 0, 0});
  auto* box = part->AddComponent<BoxCollider2D>();
  box->size = {0.5f, 0.5f};
  box->offset = {1, 0};
  const struct {
    float degrees;
    Vector2 centre;
  } turns[] = {{0, {4, 5}},      {90, {3, 6}},  {-0.0f, {4, 5}}, {180, {2, 5}},
               {1e-44f, {4, 5}}, {-90, {3, 4}}, {0, {4, 5}}};
  for (const auto& turn : turns) {
    part->transform().SetLocalRotation(turn.degrees);
    FixedSteps(1);
    EXPECT_TRUE(box->OverlapPoint(turn.centre)) << turn.degrees;
    EXPECT_FALSE(box->OverlapPoint(turn.centre + Vector2(0.3f, 0))) << turn.degrees;
    EXPECT_FALSE(box->OverlapPoint(turn.centre + Vector2(0, 0.3f))) << turn.degrees;
  }
}

TEST_F(PhysicsTest, PolygonOutsideBox2DLimitsIsAnAuthoringError) {
  struct Case {
    std::vector<Vector2> points;
    bool shape;
    bool error;
  };
  const Case cases[] = {
      {{{0, 0}, {1, 0}, {0, 1}}, true, false},
      {{{0, 0}, {2, 0}, {2, 1}, {1, 3}, {0, 1}}, true, false},
      {{{0, 0}, {1, 0}}, false, true},
      {{{0, 0}, {1, 0}, {2, 0}}, false, false},  // collinear: no area, nothing to collide
      {std::vector<Vector2>(9, Vector2{}), false, true},
  };
  for (const Case& c : cases) {
    ResetAuthoringErrorCount();
    auto* poly = GameObject::Create("Poly")->AddComponent<PolygonCollider2D>();
    poly->points = c.points;
    FixedSteps(1);
    EXPECT_EQ(poly->HasShape(), c.shape) << c.points.size() << " points";
    EXPECT_EQ(AuthoringErrorCount() > 0, c.error) << c.points.size() << " points";
    GameObject::Destroy(&poly->gameObject());
  }
  ResetAuthoringErrorCount();
}

TEST_F(PhysicsTest, RigidbodyAddedAfterItsColliderTakesItOver) {
  GameObject* o = GameObject::Create("Late");
  o->transform().SetPosition({0, 5, 0});
  auto* circle = o->AddComponent<CircleCollider2D>();
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  auto* rb = o->AddComponent<Rigidbody2D>();
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  FixedSteps(10);
  EXPECT_LT(o->transform().position().y, 5.0f);
  EXPECT_NEAR(rb->mass(), Mathf::PI * 0.25f, 1e-4f);
}

TEST_F(PhysicsTest, DestroyedBodyLeavesItsChildCollidersStaticUntilTheyGoToo) {
  GameObject* parent = Ball({0, 5});
  GameObject::Destroy(parent);
  FixedSteps(2);
  EXPECT_EQ(Physics2D::BodyCount(), 0);
  EXPECT_EQ(Physics2D::ColliderCount(), 0);
}

}  // namespace

// Bodies and shapes below a parent that code moves, turns or scales follow it on the next step,
// however long they have been at rest.
TEST_F(PhysicsTest, ParentsMovedTurnedOrScaledByCodeCarryBodiesAndShapesBelowThem) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* ball = Ball({1, 0}, 0.5f, true);
  ball->transform().SetParent(&holder->transform(), true);
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetParent(&holder->transform(), false);
  wall->transform().SetLocalPosition({-3, 0, 0});
  auto* box = wall->AddComponent<BoxCollider2D>();
  box->size = {1, 1};
  auto* rb = ball->GetComponent<Rigidbody2D>();
  FixedSteps(20);
  ASSERT_EQ(rb->position(), Vector2(1, 0));
  ASSERT_TRUE(box->OverlapPoint({-3, 0}));

  holder->transform().SetPosition({10, 5, 0});
  FixedSteps(1);
  EXPECT_EQ(rb->position(), Vector2(11, 5));
  EXPECT_TRUE(box->OverlapPoint({7, 5}));
  EXPECT_FALSE(box->OverlapPoint({-3, 0}));

  holder->transform().SetRotation(90);
  FixedSteps(1);
  EXPECT_NEAR(rb->position().x, 10, 1e-4f);
  EXPECT_NEAR(rb->position().y, 6, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
  EXPECT_TRUE(box->OverlapPoint({10, 2}));

  holder->transform().SetRotation(0);
  holder->transform().SetLocalScale({3, 3, 1});
  FixedSteps(1);
  EXPECT_TRUE(box->OverlapPoint({10 - 9 + 1.4f, 5}));  // 3 units wide around x = 1
  EXPECT_NEAR(rb->position().x, 13, 1e-4f);
}

// Bodies under parents that code moves, turns or scales between steps read back, after each
// step, where their bodies are: each write-back goes through the parent's frame as it is now,
// also for the first body of a step under the parent of the last one of the step before.
TEST_F(PhysicsTest, BodiesUnderParentsChangedBetweenStepsReadBackWhereTheyAre) {
  GameObject* pool = GameObject::Create("Pool");
  GameObject* other = GameObject::Create("Other");
  pool->transform().SetPosition({-5, 0, 0});
  other->transform().SetPosition({5, 0, 0});
  other->transform().SetRotation(30);
  // Written back in this order: under the pool, under the other, a root, under the pool.
  Transform* parents[] = {&pool->transform(), &other->transform(), nullptr, &pool->transform()};
  std::vector<GameObject*> balls;
  for (Transform* parent : parents) {
    GameObject* ball = Ball({3.0f * static_cast<float>(balls.size()), 10});
    if (parent != nullptr) ball->transform().SetParent(parent, true);
    balls.push_back(ball);
  }
  FixedSteps(3);
  for (int frame = 0; frame < 9; ++frame) {
    Transform& changed = (frame % 3 == 2 ? other : pool)->transform();
    switch (frame % 3) {
      case 0:
        changed.SetPosition(changed.position() + Vector3(1, 0.5f, 0));
        break;
      case 1:
        changed.SetRotation(changed.rotation() + 15);
        break;
      default:
        changed.SetLocalScale(changed.localScale() * 1.25f);
        break;
    }
    FixedSteps(1);
    for (GameObject* ball : balls) {
      const Vector2 body = ball->GetComponent<Rigidbody2D>()->position();
      const Vector3 read = ball->transform().position();
      EXPECT_NEAR(read.x, body.x, 1e-3f) << "frame " << frame;
      EXPECT_NEAR(read.y, body.y, 1e-3f) << "frame " << frame;
    }
  }
}

// The box around a shape follows its size, scale, turn and body, and there is none without a
// shape in the simulation.
TEST_F(PhysicsTest, WorldBoundsBoxTheShapeWhereTheStepLeftIt) {
  struct Case {
    const char* what;
    GameObject* (*make)();
    Vector2 lower, upper;  // about the object's position after the steps
    float slack;           // Box2D's polygon skin of 0.01
  } cases[] = {
      {"a 2 x 1 box",
       [] {
         GameObject* o = GameObject::Create("Box");
         o->transform().SetPosition({3, 1, 0});
         o->AddComponent<BoxCollider2D>()->size = {2, 1};
         return o;
       },
       {-1, -0.5f},
       {1, 0.5f},
       0.011f},
      {"the same box turned a quarter",
       [] {
         GameObject* o = GameObject::Create("Box");
         o->transform().SetPosition({3, 1, 0});
         o->transform().SetRotation(90);
         o->AddComponent<BoxCollider2D>()->size = {2, 1};
         return o;
       },
       {-0.5f, -1},
       {0.5f, 1},
       0.011f},
      {"a circle of radius 0.5 scaled (0.5, 2)",
       [] {
         GameObject* o = GameObject::Create("Circle");
         o->transform().SetPosition({-1, 0, 0});
         o->transform().SetLocalScale({0.5f, 2, 1});
         o->AddComponent<CircleCollider2D>();
         return o;
       },
       {-1, -1},
       {1, 1},
       0.001f},
      {"a box on a body falling from y = 5",
       [] {
         GameObject* o = GameObject::Create("Falling");
         o->transform().SetPosition({0, 5, 0});
         o->AddComponent<Rigidbody2D>();
         o->AddComponent<BoxCollider2D>()->size = {1, 1};
         return o;
       },
       {-0.5f, -0.5f},
       {0.5f, 0.5f},
       0.011f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* o = c.make();
    FixedSteps(5);
    const Vector3 at = o->transform().position();
    const auto* collider = o->GetComponent<Collider2D>();
    Vector2 lower, upper;
    ASSERT_TRUE(collider->WorldBounds(lower, upper));
    EXPECT_NEAR(lower.x, at.x + c.lower.x, c.slack);
    EXPECT_NEAR(lower.y, at.y + c.lower.y, c.slack);
    EXPECT_NEAR(upper.x, at.x + c.upper.x, c.slack);
    EXPECT_NEAR(upper.y, at.y + c.upper.y, c.slack);
    GameObject::Destroy(o);
    FixedSteps(1);
  }
  auto* off = GameObject::Create("Off")->AddComponent<BoxCollider2D>();
  FixedSteps(1);
  off->SetEnabled(false);
  Vector2 lower{7, 7}, upper{7, 7};
  EXPECT_FALSE(off->WorldBounds(lower, upper));
  EXPECT_EQ(lower.x, 7);
  EXPECT_EQ(upper.y, 7);
}
