// Math: the non-trivial scalar helpers.
#include "platform/core/math.h"

#include <algorithm>

float Mathf::DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// The usual critically damped spring, integrated with a rational approximation of exp(-x)
// that stays stable for large steps; it never overshoots the target.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}
