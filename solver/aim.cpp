// Aiming: ballistic arcs of slingshot pulls.
#include "solver/aim.h"

#include <algorithm>
#include <cmath>

#include "slingshot/ball.h"

namespace {
constexpr float kDegrees = 57.29577951f;
}

Vector2 PullFor(float elevationDegrees, float length) {
  const float a = elevationDegrees / kDegrees;
  // Both parts are negated, so 45 degrees at length 1 gives about (-0.707, -0.707): the character
  // is held below and behind the anchor and flies up and to the right.
  return {-length * std::cos(a), -length * std::sin(a)};
}

float ElevationOf(Vector2 pull) {
  return std::atan2(-pull.y, -pull.x) * kDegrees;
}

Vector2 SlippedPull(Vector2 pull, float turnDegrees, float pullScale) {
  const float length = std::min(pull.magnitude(), Ball::kGrabRadius) * pullScale;
  return PullFor(ElevationOf(pull) + turnDegrees, length);
}

Launch LaunchOf(const Slingshot& s, Vector2 pull) {
  const float length = std::min(pull.magnitude(), Ball::kGrabRadius);
  Launch out;
  if (length <= 0) {
    out.start = s.anchor;
    return out;
  }
  const Vector2 away = pull * (-1.0f / pull.magnitude());
  out.start = s.anchor - away * length;
  out.velocity = away * Ball::LaunchSpeed(length * length, s.maxPotencia);
  return out;
}

Vector2 PositionAt(const Launch& launch, Vector2 gravity, float seconds) {
  return launch.start + launch.velocity * seconds + gravity * (0.5f * seconds * seconds);
}

std::optional<float> TimeToReachX(const Launch& launch, float x) {
  const float dx = x - launch.start.x;
  if (dx == 0) return 0.0f;
  // Horizontal speed counts as constant, so this holds only for gravity without an x part.
  if (launch.velocity.x == 0 || (dx > 0) != (launch.velocity.x > 0)) return std::nullopt;
  return dx / launch.velocity.x;
}

std::optional<Vector2> AimThrough(const Slingshot& s, float length, Vector2 target, bool high) {
  length = std::min(length, Ball::kGrabRadius);
  const float g = -s.gravity.y;
  const float v = Ball::LaunchSpeed(length * length, s.maxPotencia);
  if (g <= 0 || v <= 0) return std::nullopt;
  // The launch point moves with the aim (it sits `length` behind the anchor), so the angle is
  // found again from each new start; a few rounds settle it to well under a millimetre.
  Vector2 start = s.anchor;
  std::optional<Vector2> pull;
  for (int round = 0; round < 6; ++round) {
    const float dx = target.x - start.x, dy = target.y - start.y;
    if (dx <= 0) return std::nullopt;
    const float v2 = v * v;
    const float disc = v2 * v2 - g * (g * dx * dx + 2 * dy * v2);
    if (disc < 0) return std::nullopt;
    const float root = std::sqrt(disc);
    const float tangent = (v2 + (high ? root : -root)) / (g * dx);
    const float elevation = std::atan(tangent) * kDegrees;
    pull = PullFor(elevation, length);
    start = s.anchor + *pull;
  }
  return pull;
}
