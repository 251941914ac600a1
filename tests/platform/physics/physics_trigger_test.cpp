// Trigger reports for every body type, growth by scale, enabling onto an overlap, handlers that
// switch colliders off, and a blast zone reshaped in place.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/timing/tween.h"
#include "tests/platform/physics/physics_test_support.h"

namespace {

enum class Kind { kStatic, kKinematic, kDynamicFloating, kDynamicAsleep };

GameObject* Piece(Kind kind, Vector2 at) {
  GameObject* o = GameObject::Create("Piece");
  o->transform().SetPosition(Vector3(at));
  o->SetTag("Untagged");
  if (kind != Kind::kStatic) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetKinematic(kind == Kind::kKinematic);
    rb->SetGravityScale(0);
    if (kind == Kind::kDynamicAsleep) rb->Sleep();
  }
  o->AddComponent<BoxCollider2D>()->size = {1, 1};
  return o;
}

// The blast zone of a tank: a kinematic, sleeping body with a child trigger circle.
struct Blast {
  GameObject* body;
  GameObject* zone;
  CircleCollider2D* circle;
};
Blast MakeBlast(Vector2 at, float radius) {
  GameObject* body = GameObject::Create("Tank");
  body->transform().SetPosition(Vector3(at));
  auto* rb = body->AddComponent<Rigidbody2D>();
  rb->SetKinematic(true);
  rb->Sleep();
  GameObject* zone = GameObject::Create("Zone");
  zone->SetTag("ExplosionTanque");
  zone->transform().SetParent(&body->transform(), false);
  auto* circle = zone->AddComponent<CircleCollider2D>();
  circle->isTrigger = true;
  circle->radius = radius;
  return {body, zone, circle};
}

class TriggerKindTest : public PhysicsTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(TriggerKindTest, KinematicTriggerReportsWhatItOverlapsWhateverTheBodyType) {
  Blast blast = MakeBlast({0, 0}, 1.0f);
  GameObject* near = Piece(GetParam(), {1.2f, 0});  // box edge at 0.7: inside the circle
  GameObject* far = Piece(GetParam(), {4, 0});
  CallRecorder* onNear = Record(near);
  CallRecorder* onFar = Record(far);
  CallRecorder* onZone = Record(blast.zone);
  FixedSteps(5);
  ASSERT_EQ(onNear->triggers.size(), 1u);
  EXPECT_EQ(onNear->triggers[0], blast.circle);
  EXPECT_TRUE(onNear->triggers[0]->CompareTag("ExplosionTanque"));
  EXPECT_TRUE(onFar->triggers.empty());
  ASSERT_EQ(onZone->triggers.size(), 1u);
  EXPECT_EQ(&onZone->triggers[0]->gameObject(), near);
  EXPECT_TRUE(onNear->collisions.empty());  // triggers never make solid contacts
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, TriggerKindTest,
                         ::testing::Values(Kind::kStatic, Kind::kKinematic, Kind::kDynamicFloating,
                                           Kind::kDynamicAsleep));

TEST_F(PhysicsTest, TriggerGrowingByScaleReachesAColliderItDidNotTouch) {
  Blast blast = MakeBlast({0, 0}, 0.2f);
  GameObject* piece = Piece(Kind::kKinematic, {2, 0});  // near edge at 1.5
  CallRecorder* r = Record(piece);
  FixedSteps(5);
  EXPECT_TRUE(r->triggers.empty());
  // The tank and its zone both grow, as an explosion does: world radius 0.2 * 3 * 3 = 1.8.
  Tweens::Scale(blast.body->transform(), {3, 3, 1}, 0.5f);
  Tweens::Scale(blast.zone->transform(), {3, 3, 1}, 0.5f);
  FixedSteps(10);
  EXPECT_TRUE(r->triggers.empty());
  FixedSteps(30);
  EXPECT_EQ(r->triggers.size(), 1u);
  FixedSteps(30);  // still overlapping: no repeat
  EXPECT_EQ(r->triggers.size(), 1u);
}

TEST_F(PhysicsTest, TriggerEnabledOrActivatedOntoAnOverlapReportsThen) {
  Blast blast = MakeBlast({0, 0}, 1.0f);
  GameObject* piece = Piece(Kind::kStatic, {0.5f, 0});
  CallRecorder* r = Record(piece);
  FixedSteps(2);
  ASSERT_EQ(r->triggers.size(), 1u);

  blast.circle->SetEnabled(false);
  FixedSteps(2);
  blast.circle->SetEnabled(true);
  FixedSteps(2);
  EXPECT_EQ(r->triggers.size(), 2u);

  blast.zone->SetActive(false);
  FixedSteps(2);
  EXPECT_EQ(r->triggers.size(), 2u);
  blast.zone->SetActive(true);
  FixedSteps(2);
  EXPECT_EQ(r->triggers.size(), 3u);

  // A trigger switched into being (a grab circle made solid and back) counts as new too.
  blast.circle->isTrigger = false;
  FixedSteps(2);
  blast.circle->isTrigger = true;
  FixedSteps(2);
  EXPECT_EQ(r->triggers.size(), 4u);
}

TEST_F(PhysicsTest, StaticTriggerZoneStopsADynamicBodyThatEntersIt) {
  // A zone at the world bounds: the flying body freezes where it enters, as the game asks.
  GameObject* zone = GameObject::Create("Limites");
  zone->SetTag("Limites");
  zone->transform().SetPosition({10, 0, 0});
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->isTrigger = true;
  box->size = {2, 20};
  GameObject* ball = Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({10, 0});
  CallRecorder* r = Record(ball);
  r->onTrigger = [](CallRecorder& self, Collider2D& other) {
    if (!other.CompareTag("Limites")) return;
    auto* body = self.gameObject().GetComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->Sleep();
  };
  FixedSteps(100);
  ASSERT_EQ(r->triggers.size(), 1u);
  EXPECT_TRUE(rb->IsSleeping());
  float x = ball->transform().position().x;
  EXPECT_NEAR(x, 8.5f, 0.25f);  // stopped at the zone's edge (ball radius 0.5)
  FixedSteps(20);
  EXPECT_EQ(ball->transform().position().x, x);
}

TEST_F(PhysicsTest, ColliderSwitchedOffByAHandlerGetsNoFurtherCallsThatStep) {
  // Two blasts cover one block in the same step; the block breaks (colliders off) on the first.
  Blast a = MakeBlast({-0.5f, 0}, 1.0f);
  Blast b = MakeBlast({0.5f, 0}, 1.0f);
  a.zone->SetActive(false);
  b.zone->SetActive(false);
  GameObject* block = Piece(Kind::kKinematic, {0, 0});
  CallRecorder* r = Record(block);
  r->onTrigger = [](CallRecorder& self, Collider2D&) {
    self.gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
  };
  FixedSteps(2);
  a.zone->SetActive(true);
  b.zone->SetActive(true);
  FixedSteps(3);
  EXPECT_EQ(r->triggers.size(), 1u);
}

TEST_F(PhysicsTest, OverlapPointFindsTriggersAndSkipsSwitchedOffColliders) {
  Blast blast = MakeBlast({0, 0}, 1.0f);
  GameObject* piece = Piece(Kind::kStatic, {5, 0});
  FixedSteps(1);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), blast.circle);
  EXPECT_EQ(Physics2D::OverlapPoint({5.4f, -0.4f}), piece->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
  piece->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  piece->SetActive(false);
  piece->GetComponent<BoxCollider2D>()->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

}  // namespace

namespace {
// With the whole world at rest, overlaps can still begin: code moves a resting piece into a
// static zone (and puts it back to sleep at once), or moves the zone onto a resting piece.
TEST_F(PhysicsTest, OverlapsBegunByCodeInAWorldAtRestAreReported) {
  GameObject* zone = GameObject::Create("Zone");
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->size = {2, 2};
  box->isTrigger = true;
  GameObject* piece = Piece(Kind::kDynamicAsleep, {10, 0});
  auto* rb = piece->GetComponent<Rigidbody2D>();
  CallRecorder* r = Record(piece);
  FixedSteps(30);
  ASSERT_TRUE(rb->IsSleeping());
  ASSERT_TRUE(r->triggers.empty());

  rb->SetPosition({0.5f, 0});
  rb->Sleep();
  FixedSteps(2);
  ASSERT_EQ(r->triggers.size(), 1u);

  rb->SetPosition({10, 0});
  rb->Sleep();
  FixedSteps(2);
  zone->transform().SetPosition({10, 1, 0});
  FixedSteps(2);
  EXPECT_EQ(r->triggers.size(), 2u);
  FixedSteps(20);  // resting inside: no repeat
  EXPECT_EQ(r->triggers.size(), 2u);
}
}  // namespace

namespace {
// Searching only what changed after each step finds what a search of every trigger finds (the
// fixture checks every partial search against a full one): bodies moving in and out of zones,
// a moving trigger meeting another trigger, a body woken by a fall inside a zone, and a collider
// taken out and another put in its place.
TEST_F(PhysicsTest, PartialTriggerSearchesFindWhatAFullSearchFinds) {
  const int partialBefore = PhysicsWorld::Get().partialTriggerSearches();
  GameObject* zone = GameObject::Create("Zone");
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->size = {4, 4};
  box->isTrigger = true;
  CallRecorder* onZone = Record(zone);
  // A falling trigger circle meets the zone (a pair of two triggers) and a sleeping box in it.
  GameObject* sleeper = Piece(Kind::kDynamicAsleep, {0, -1.4f});
  CallRecorder* onSleeper = Record(sleeper);
  GameObject* faller = Ball({0, 6}, 0.4f);
  faller->GetComponent<CircleCollider2D>()->isTrigger = true;
  faller->GetComponent<Rigidbody2D>()->SetMass(1);  // a trigger alone gives a body no mass
  CallRecorder* onFaller = Record(faller);
  FixedSteps(60);
  EXPECT_EQ(onFaller->triggers.size(), 2u);   // the zone, then the sleeping box
  EXPECT_EQ(onSleeper->triggers.size(), 2u);  // the zone at the start, then the circle
  ASSERT_GE(onZone->triggers.size(), 2u);

  // A solid box falls on the sleeper inside the zone and wakes it.
  GameObject* dropped = Piece(Kind::kDynamicFloating, {0.2f, 3});
  dropped->GetComponent<Rigidbody2D>()->SetGravityScale(1);
  CallRecorder* onDropped = Record(dropped);
  FixedSteps(60);
  EXPECT_EQ(onDropped->triggers.size(), 1u);

  // The sleeper goes; a new piece takes its place: the zone meets it as new.
  const size_t zoneCalls = onZone->triggers.size();
  GameObject::Destroy(sleeper);
  FixedSteps(2);
  GameObject* newcomer = Piece(Kind::kStatic, {0, -1.4f});
  newcomer->AddComponent<Rigidbody2D>()->SetKinematic(true);
  FixedSteps(2);
  EXPECT_EQ(onZone->triggers.size(), zoneCalls + 1);
  EXPECT_GT(PhysicsWorld::Get().partialTriggerSearches(), partialBefore + 100);
}
}  // namespace

namespace {
// A crowd moving at once has every trigger searched again, a few moving afterwards only what
// they touch: either way each body meets the zone once, and the zone meets each body once.
TEST_F(PhysicsTest, ACrowdAndAFewAfterItEachMeetTheZoneOnce) {
  Ground();
  GameObject* zone = GameObject::Create("Zone");
  zone->transform().SetPosition({0, 1.5f, 0});
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->size = {40, 3};
  box->isTrigger = true;
  CallRecorder* onZone = Record(zone);
  std::vector<CallRecorder*> balls;
  auto drop = [&](Vector2 at) { balls.push_back(Record(Ball(at, 0.2f))); };
  for (int i = 0; i < 80; ++i)
    drop({-15 + static_cast<float>(i % 40) * 0.75f, 4.5f + static_cast<float>(i / 40)});
  const int partialBefore = PhysicsWorld::Get().partialTriggerSearches();
  FixedSteps(10);  // all 80 falling: whole searches
  EXPECT_EQ(PhysicsWorld::Get().partialTriggerSearches(), partialBefore);
  FixedSteps(300);
  for (int i = 0; i < 3; ++i) drop({-5.0f + static_cast<float>(i) * 5.0f, 6});
  const int partialLater = PhysicsWorld::Get().partialTriggerSearches();
  FixedSteps(120);
  EXPECT_GT(PhysicsWorld::Get().partialTriggerSearches(), partialLater);
  EXPECT_EQ(onZone->triggers.size(), 83u);
  for (size_t i = 0; i < balls.size(); ++i)
    EXPECT_EQ(balls[i]->triggers.size(), 1u) << "ball " << i;
}
}  // namespace

class ReshapeTest : public PhysicsTest {
 protected:
  // Every body's pose and velocities to the bit, and the order of the zone's trigger calls,
  // after a pile is pushed into a blast zone growing by scale.
  static std::vector<uint32_t> RunGrowingZoneBesideAPile(bool reshapeInPlace);
};

std::vector<uint32_t> ReshapeTest::RunGrowingZoneBesideAPile(bool reshapeInPlace) {
  PhysicsWorld::Get().SetReshapeInPlace(reshapeInPlace);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider2D>()->size = {40, 1};
  std::vector<Rigidbody2D*> bodies;
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 5; ++col) {
      GameObject* box = GameObject::Create("Box");
      box->transform().SetPosition(
          {1.0f + static_cast<float>(col) * 1.02f + 0.13f * static_cast<float>(row),
           0.5f + static_cast<float>(row) * 1.01f, 0});
      box->transform().SetRotation(3.0f * static_cast<float>(row - col));
      bodies.push_back(box->AddComponent<Rigidbody2D>());
      box->AddComponent<BoxCollider2D>()->size = {1, 1};
    }
  Blast blast = MakeBlast({-0.5f, 0.6f}, 0.2f);
  CallRecorder* onZone = Record(blast.zone);
  Tweens::Scale(blast.body->transform(), {3, 3, 1}, 0.7f);
  Tweens::Scale(blast.zone->transform(), {4, 4, 1}, 1.0f);
  for (int frame = 0; frame < 120; ++frame) {
    // The pile is pushed into the zone, so that new contacts come while it grows.
    if (frame == 10)
      for (Rigidbody2D* b : bodies) b->SetVelocity({-3.0f, 0.5f});
    Step(1, 0.02f);
  }
  std::vector<uint32_t> bits;
  auto keep = [&bits](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    bits.push_back(u);
  };
  for (Rigidbody2D* b : bodies) {
    const Vector3 p = b->transform().position();
    keep(p.x), keep(p.y), keep(b->transform().rotation());
    keep(b->velocity().x), keep(b->velocity().y), keep(b->angularVelocity());
  }
  for (Collider2D* c : onZone->triggers)
    bits.push_back(static_cast<uint32_t>(
        std::find(bodies.begin(), bodies.end(), c->attachedRigidbody()) - bodies.begin()));
  return bits;
}

TEST_F(ReshapeTest, ALoneTriggerReshapedInPlaceLeavesEverythingAsARebuildWould) {
  const int before = PhysicsWorld::Get().reshapes();
  const std::vector<uint32_t> inPlace = RunGrowingZoneBesideAPile(true);
  EXPECT_GT(PhysicsWorld::Get().reshapes(), before + 30) << "the zone was not reshaped in place";
  Engine::Reset();
  PhysicsWorld::Get().SetCheckTriggerSearch(true);
  const std::vector<uint32_t> rebuilt = RunGrowingZoneBesideAPile(false);
  PhysicsWorld::Get().SetReshapeInPlace(true);
  EXPECT_EQ(inPlace, rebuilt);
  EXPECT_GT(inPlace.size(), 30u * 6 + 5) << "the zone met too few boxes to tell";
}

TEST_F(PhysicsTest, AZoneThatShrinksOrMovesAwayLetsGoAndMeetsAgain) {
  Blast blast = MakeBlast({0, 0}, 1.0f);
  // Diagonal: the box's near corner is 0.707 from the centre, so a circle of 0.6 reaches the
  // box's bounds but not the box.
  GameObject* piece = Piece(Kind::kDynamicAsleep, {1, 1});
  CallRecorder* r = Record(piece);
  FixedSteps(3);
  ASSERT_EQ(r->triggers.size(), 1u);
  // Growing step after step keeps the overlap without a second call.
  for (int i = 0; i < 10; ++i) {
    blast.circle->radius += 0.02f;
    FixedSteps(1);
  }
  EXPECT_EQ(r->triggers.size(), 1u);
  // Shrunk short of the box the overlap ends, so growing back is a new one.
  blast.circle->radius = 0.6f;
  FixedSteps(2);
  blast.circle->radius = 1.0f;
  FixedSteps(2);
  EXPECT_EQ(r->triggers.size(), 2u);
  // The same for a zone carried away by its body and brought back.
  blast.body->transform().SetPosition({-5, 0, 0});
  FixedSteps(2);
  blast.body->transform().SetPosition({0, 0, 0});
  FixedSteps(2);
  EXPECT_EQ(r->triggers.size(), 3u);
}
