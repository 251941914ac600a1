// Transform: re-parenting with and without keeping the world pose, world-space maths.
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/engine_fixture.h"

namespace {
// Both objects start without a parent, so the local rotation and scale set here are also the world
// ones. The tests then compare the child's pose before and after it is put under the parent.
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

// A tolerance is needed because a quarter turn computed through sine and cosine need not give
// exact zeros and ones.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Keeping the world pose means rewriting the local one: rotation 30 - 90 = -60 and scale 4 / 2 =
// 2.
TEST_F(TransformTest, SetParentKeepingTheWorldPose) {
  Transform& c = child_->transform();
  c.SetParent(&parent_->transform(), true);
  ExpectNear(c.position(), {5, 1, 0});
  EXPECT_NEAR(c.rotation(), 30, 1e-4f);
  ExpectNear(c.lossyScale(), {4, 4, 1});
  // (5,1) - (2,3) = (3,-2), turned back a quarter: (-2,-3), halved.
  ExpectNear(c.localPosition(), {-1, -1.5f, 0});
  EXPECT_NEAR(c.localRotation(), -60, 1e-4f);
  ExpectNear(c.localScale(), {2, 2, 1});
  EXPECT_EQ(parent_->transform().childCount(), 1);
  EXPECT_EQ(parent_->transform().GetChild(0), &c);
  // An index past the last child gives null, so callers can test the result.
  EXPECT_EQ(parent_->transform().GetChild(1), nullptr);
  // Back to the root: still the same world pose.
  c.SetParent(nullptr, true);
  ExpectNear(c.position(), {5, 1, 0});
  ExpectNear(c.localScale(), {4, 4, 1});
  EXPECT_NEAR(c.rotation(), 30, 1e-4f);
  EXPECT_EQ(parent_->transform().childCount(), 0);
}

// Here the local pose is kept and the world pose follows from it: the parent doubles (5,1) to
// (10,2) before turning it, rotation becomes 90 + 30 = 120, and scale 2 * 4 = 8.
TEST_F(TransformTest, SetParentNotKeepingMovesTheObject) {
  Transform& c = child_->transform();
  c.SetParent(&parent_->transform(), false);
  ExpectNear(c.localPosition(), {5, 1, 0});
  // (2,3) + quarter turn of (10,2) = (2,3) + (-2,10).
  ExpectNear(c.position(), {0, 13, 0});
  EXPECT_NEAR(c.rotation(), 120, 1e-4f);
  ExpectNear(c.lossyScale(), {8, 8, 1});
  // Going out to world space and back must return the same point through both levels of the
  // hierarchy.
  ExpectNear(c.InverseTransformPoint(c.TransformPoint({1, 2, 0})), {1, 2, 0});
}

// The parent's state reaches the child only through activeInHierarchy; the child's own flag stays
// set, so detaching it makes it active again without a SetActive call.
TEST_F(TransformTest, ParentingFollowsActiveStateAndRefusesCycles) {
  child_->transform().SetParent(&parent_->transform());
  parent_->SetActive(false);
  EXPECT_TRUE(child_->activeSelf());
  EXPECT_FALSE(child_->activeInHierarchy());
  child_->transform().SetParent(nullptr);
  EXPECT_TRUE(child_->activeInHierarchy());
  child_->transform().SetParent(&parent_->transform());
  parent_->transform().SetParent(&child_->transform());  // would make a cycle: ignored
  EXPECT_EQ(parent_->transform().parent(), nullptr);
}
}  // namespace
