// How loud a block sounds when something strikes it: a settling structure ticks quietly, a
// direct hit knocks at full strength. Which sound plays is the block kind's; only its volume
// follows the contact.
#pragma once

#include <cstdint>

namespace contact_volume {

// Volume just above the damage threshold (relative speed 1.5), in dB under the full sound.
inline constexpr float kQuietDecibels = -18.0f;
// A block plays at most one impact sound in this long (unscaled seconds): one hit makes
// several contacts in a few physics steps, and a block rattling on another makes many.
inline constexpr double kImpactSpacingSeconds = 0.08;

// Volume scale (0..1) for a contact of squared relative speed velocidadCuadrada (units^2/s^2)
// on a block kind that breaks above velociad units per second: kQuietDecibels at 1.5 rising
// in decibels in step with the speed to full volume at velociad, full beyond. A kind that
// breaks at or below 1.5 sounds quiet up to 1.5 and full above it.
float ForContact(float velocidadCuadrada, int32_t velociad);

}  // namespace contact_volume
