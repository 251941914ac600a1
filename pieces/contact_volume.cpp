// Contact volume: a straight line in decibels over the speed between the two thresholds.
#include "pieces/contact_volume.h"

#include "pieces/piece_life.h"

#include <algorithm>
#include <cmath>

namespace contact_volume {

namespace {
constexpr float kDamageSpeed = piece_life::kReactionSpeed;  // the damage threshold
}  // namespace

float ForContact(float velocidadCuadrada, int32_t velociad) {
  const float speed = std::sqrt(std::max(0.0f, velocidadCuadrada));
  const float full = static_cast<float>(velociad);
  float t;
  if (full <= kDamageSpeed)
    t = speed > kDamageSpeed ? 1.0f : 0.0f;
  else
    t = std::clamp((speed - kDamageSpeed) / (full - kDamageSpeed), 0.0f, 1.0f);
  return std::pow(10.0f, kQuietDecibels * (1.0f - t) / 20.0f);
}

}  // namespace contact_volume
