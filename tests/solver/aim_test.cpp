// Aiming: a pull found for a target sends the character's arc through it (both arcs), pulls
// stop at the grab radius, and targets out of reach or behind the slingshot have no pull.
#include "solver/aim.h"

#include <gtest/gtest.h>

#include "slingshot/ball.h"

namespace {

const Slingshot kHonda{{-14, -3.05f}, 25, {0, -9.81f}};

TEST(Aim, ThePullFoundPassesThroughTheTarget) {
  struct Case {
    Vector2 target;
    float length;
  };
  for (const Case c :
       {Case{{5, -4.5f}, 2.5f}, Case{{18, 2}, 2.5f}, Case{{0, -4}, 1.6f}, Case{{-5, 6}, 2.0f}}) {
    for (bool high : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << " high " << high);
      const std::optional<Vector2> pull = AimThrough(kHonda, c.length, c.target, high);
      ASSERT_TRUE(pull);
      EXPECT_NEAR(pull->magnitude(), c.length, 1e-4f);
      const Launch launch = LaunchOf(kHonda, *pull);
      const std::optional<float> t = TimeToReachX(launch, c.target.x);
      ASSERT_TRUE(t);
      const Vector2 at = PositionAt(launch, kHonda.gravity, *t);
      EXPECT_NEAR(at.y, c.target.y, 2e-3f);
      EXPECT_GT(launch.velocity.x, 0) << "it flies toward the target";
    }
  }
  const Launch low = LaunchOf(kHonda, *AimThrough(kHonda, 2.5f, {10, -4}, false));
  const Launch high = LaunchOf(kHonda, *AimThrough(kHonda, 2.5f, {10, -4}, true));
  EXPECT_LT(low.velocity.y, high.velocity.y);
  EXPECT_LT(*TimeToReachX(low, 10), *TimeToReachX(high, 10));
}

TEST(Aim, LaunchOfAPull) {
  // A full pull launches at the full speed, opposite the pull, from where the pull left it.
  const Launch full = LaunchOf(kHonda, {-2.5f, 0});
  EXPECT_NEAR(full.velocity.x, 25, 1e-4f);
  EXPECT_NEAR(full.velocity.y, 0, 1e-4f);
  EXPECT_NEAR(full.start.x, -16.5f, 1e-4f);
  // Past the grab radius the character stops there: same start and speed, same direction.
  const Launch far = LaunchOf(kHonda, {-6, -6});
  const Launch atRadius = LaunchOf(kHonda, PullFor(45, Ball::kGrabRadius));
  EXPECT_NEAR(far.start.x, atRadius.start.x, 1e-4f);
  EXPECT_NEAR(far.start.y, atRadius.start.y, 1e-4f);
  EXPECT_NEAR(far.velocity.magnitude(), 25, 1e-3f);
  EXPECT_NEAR(far.velocity.x, far.velocity.y, 1e-4f);
  // The speed follows the squared pull.
  const float half = Ball::kGrabRadius / 2;
  EXPECT_NEAR(LaunchOf(kHonda, {-half, 0}).velocity.x, Ball::LaunchSpeed(half * half, 25), 1e-4f);
  EXPECT_NEAR(Ball::LaunchSpeed(0, 25), 5, 1e-5f);
  EXPECT_NEAR(Ball::LaunchSpeed(Ball::kGrabRadius * Ball::kGrabRadius, 30), 30, 1e-4f);
}

TEST(Aim, NoPullForTargetsOutOfReachOrBehind) {
  EXPECT_FALSE(AimThrough(kHonda, 2.5f, {80, 0}, false)) << "beyond the longest arc";
  EXPECT_FALSE(AimThrough(kHonda, 1.2f, {20, 0}, true)) << "too weak a pull for that far";
  EXPECT_FALSE(AimThrough(kHonda, 2.5f, {-20, 0}, false)) << "behind the slingshot";
  EXPECT_FALSE(TimeToReachX(LaunchOf(kHonda, {2, 0}), 10)) << "flying the other way";
}

}  // namespace
