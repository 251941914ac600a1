// Transform: re-parenting with and without keeping the world pose, world-space maths.
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/scene/game_object.h"
#include "tests/engine_fixture.h"

namespace {
// Checks Transform against hand-worked numbers, then one way of writing a pose against another.
// The fixture makes a turned, scaled parent and a separate child, which the tests attach, detach
// and switch off; SetParent's second argument decides whether world or local values survive. The
// later tests build their own chains and compare SetWorldPose2D with SetPosition plus SetRotation,
// and a kept ParentPose with none. Those demand equal results without a tolerance.
class TransformTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    parent_ = GameObject::Create("parent");
    child_ = GameObject::Create("child");
    // Rotated a quarter turn and scaled, so every mistake in the maths shows.
    parent_->transform().SetPosition({2, 3, 0});
    parent_->transform().SetLocalRotation(90);
    parent_->transform().SetLocalScale({2, 2, 1});
    child_->transform().SetPosition({5, 1, 0});
    child_->transform().SetLocalRotation(30);
    child_->transform().SetLocalScale({4, 4, 1});
  }
  GameObject* parent_ = nullptr;
  GameObject* child_ = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, SetParentKeepingTheWorldPose) {
  Transform& c = child_->transform();
  c.SetParent(&parent_->transform(), true);
  ExpectNear(c.position(), {5, 1, 0});
  EXPECT_NEAR(c.rotation(), 30, 1e-4f);
  ExpectNear(c.lossyScale(), {4, 4, 1});
  // (5,1) - (2,3) = (3,-2), turned back a quarter: (-2,-3), halved.
  ExpectNear(c.localPosition(), {-1, -1.5f, 0});
  // World 30 minus the parent's 90. The scale below is divided in the same way: 4 / 2 = 2.
  EXPECT_NEAR(c.localRotation(), -60, 1e-4f);
  ExpectNear(c.localScale(), {2, 2, 1});
  EXPECT_EQ(parent_->transform().childCount(), 1);
  EXPECT_EQ(parent_->transform().GetChild(0), &c);
  // With one child, index 1 is past the end and gives null.
  EXPECT_EQ(parent_->transform().GetChild(1), nullptr);
  // Back to the root: still the same world pose.
  c.SetParent(nullptr, true);
  ExpectNear(c.position(), {5, 1, 0});
  ExpectNear(c.localScale(), {4, 4, 1});
  EXPECT_NEAR(c.rotation(), 30, 1e-4f);
  EXPECT_EQ(parent_->transform().childCount(), 0);
}

TEST_F(TransformTest, SetParentNotKeepingMovesTheObject) {
  Transform& c = child_->transform();
  // The child was a root, so its local values equalled its world ones. With false they stay (5,1),
  // 30 degrees and scale 4, but are now read in the parent's frame.
  c.SetParent(&parent_->transform(), false);
  ExpectNear(c.localPosition(), {5, 1, 0});
  // (2,3) + quarter turn of (10,2) = (2,3) + (-2,10).
  ExpectNear(c.position(), {0, 13, 0});
  // Angles add, 90 + 30, and scales multiply, 2 * 4 = 8.
  EXPECT_NEAR(c.rotation(), 120, 1e-4f);
  ExpectNear(c.lossyScale(), {8, 8, 1});
  ExpectNear(c.InverseTransformPoint(c.TransformPoint({1, 2, 0})), {1, 2, 0});
}

TEST_F(TransformTest, ParentingFollowsActiveStateAndRefusesCycles) {
  child_->transform().SetParent(&parent_->transform());
  parent_->SetActive(false);
  // Switching the parent off leaves the child's own flag alone; only activeInHierarchy looks at
  // ancestors. That is why detaching below brings the child back without a SetActive call.
  EXPECT_TRUE(child_->activeSelf());
  EXPECT_FALSE(child_->activeInHierarchy());
  child_->transform().SetParent(nullptr);
  EXPECT_TRUE(child_->activeInHierarchy());
  child_->transform().SetParent(&parent_->transform());
  parent_->transform().SetParent(&child_->transform());  // would make a cycle: ignored
  EXPECT_EQ(parent_->transform().parent(), nullptr);
}
}  // namespace

namespace {
// The physics write-back's one-walk pose update gives, to the bit, what SetPosition, SetRotation,
// position() and rotation() give, under any chain of parents.
TEST(TransformWorldPose, MatchesSetPositionAndSetRotationToTheBit) {
  struct Link {
    Vector3 position;
    float rotation;
    Vector3 scale;
  };
  struct Case {
    const char* name;
    std::vector<Link> parents;  // root first
  };
  const Case cases[] = {
      {"a root", {}},
      {"a plain parent", {{{0, 0, 0}, 0, {1, 1, 1}}}},
      {"moved, turned and scaled", {{{3.5f, -2, 1}, 33, {1.3f, 0.7f, 2}}}},
      {"two levels, one mirrored",
       {{{1, 1, 0}, -90, {-1, 1, 1}}, {{0.25f, 4, -3}, 12.5f, {2, 2, 1}}}},
      {"a parent of zero scale", {{{2, 2, 0}, 0, {0, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    // Builds the case's parents from the root inward and returns a leaf below the last. Each
    // object is parented before its local values are written, so these end up exactly as listed
    // and two calls give identical chains. With no parents the leaf is itself a root.
    auto chain = [&](const char* name) {
      Transform* parent = nullptr;
      for (const Link& l : c.parents) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(parent, false);
        o->transform().SetLocalPosition(l.position);
        o->transform().SetLocalRotation(l.rotation);
        o->transform().SetLocalScale(l.scale);
        parent = &o->transform();
      }
      GameObject* leaf = GameObject::Create(name);
      leaf->transform().SetParent(parent, false);
      leaf->transform().SetLocalPosition({0.3f, -0.6f, 0.5f});
      return &leaf->transform();
    };
    Transform* stepwise = chain("stepwise");
    Transform* oneWalk = chain("one walk");
    const Vector2 to{7.125f, -1.75f};
    const float degrees = 271.5f;
    // SetWorldPose2D takes no z, so this side passes its current world z back in to ask for the
    // same thing.
    stepwise->SetPosition({to.x, to.y, stepwise->position().z});
    stepwise->SetRotation(degrees);
    Vector2 readPosition;
    float readRotation = 0;
    oneWalk->SetWorldPose2D(to, degrees, readPosition, readRotation);
    // Bytes are stricter than ==, which takes 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(&stepwise->localPosition(), &oneWalk->localPosition(), sizeof(Vector3)),
              0);
    EXPECT_EQ(stepwise->localRotation(), oneWalk->localRotation());
    const Vector2 back = stepwise->position().xy();
    EXPECT_EQ(std::memcmp(&back, &readPosition, sizeof(Vector2)), 0);
    EXPECT_EQ(stepwise->rotation(), readRotation);
  }
  Engine::Reset();
}

// A parent's frame kept across siblings is taken again once the parent (here itself a child
// written between them, as a body under a body) has moved.
TEST_F(TransformTest, AKeptParentFrameFollowsAParentMovedBetweenSiblings) {
  // The fixture's parent_ and child_ play no part from here on; the parent below is a new object.
  Engine::Reset();
  GameObject* top = GameObject::Create("top");
  top->transform().SetLocalRotation(20);
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetParent(&top->transform(), false);
  parent->transform().SetLocalScale({1.5f, 0.5f, 1});
  Transform* kept[2];
  Transform* fresh[2];
  for (int i = 0; i < 2; ++i) {
    // Four siblings under one parent, with equal local values. The fresh pair is written without a
    // kept pose and supplies the expected results for the kept pair.
    for (Transform** t : {&kept[i], &fresh[i]}) {
      GameObject* o = GameObject::Create("child");
      o->transform().SetParent(&parent->transform(), false);
      *t = &o->transform();
    }
  }
  // Shared by both kept calls and not cleared between them, so the second call has to notice by
  // itself that the parent has moved.
  Transform::ParentPose pose;
  Vector2 p[2], q[2];
  float r[2], s[2];
  kept[0]->SetWorldPose2D({1.25f, 2}, 10, p[0], r[0], pose);
  fresh[0]->SetWorldPose2D({1.25f, 2}, 10, q[0], s[0]);
  // q[1] and s[1] are only scratch here: the fresh[1] call overwrites them before they are
  // compared.
  parent->transform().SetWorldPose2D({-3, 0.5f}, 45, q[1], s[1]);  // the parent moves
  // With the frame from before the move, the local position and rotation would be worked out
  // against the wrong parent pose and differ from fresh[1].
  kept[1]->SetWorldPose2D({0.5f, -4}, 30, p[1], r[1], pose);
  fresh[1]->SetWorldPose2D({0.5f, -4}, 30, q[1], s[1]);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::memcmp(&kept[i]->localPosition(), &fresh[i]->localPosition(), sizeof(Vector3)),
              0);
    EXPECT_EQ(kept[i]->localRotation(), fresh[i]->localRotation());
    EXPECT_EQ(std::memcmp(&p[i], &q[i], sizeof(Vector2)), 0);
    EXPECT_EQ(r[i], s[i]);
  }
  Engine::Reset();
}
}  // namespace
