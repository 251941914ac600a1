// The life cycle the three piece kinds share: they come in kinematic and take their authored
// flag a moment later, react to contacts above one speed, and, once broken, dead or spent, are
// parked a moment later; their looks come from the level's configuration asset.
#pragma once

#include <cstdint>

#include "platform/scene/object_handle.h"
#include "platform/timing/timed_sequence.h"

struct AudiosSo;
class Collider2D;
class Rigidbody2D;

namespace piece_life {

// A contact with a relative speed above this damages a block, kills an enemy and sets a tank
// off (world units per second), and its square, as contacts report speeds.
inline constexpr float kReactionSpeed = 1.5f;
inline constexpr float kReactionSpeedSquared = kReactionSpeed * kReactionSpeed;
static_assert(kReactionSpeedSquared == 2.25f);

// True when a contact of relative speed squared `speedSquared` makes a piece react.
inline bool Reacts(float speedSquared) {
  return speedSquared > kReactionSpeedSquared;
}

// Seconds from the start of an entrance to the authored kinematic flag: enemies and tanks (armed
// then) take theirs together, blocks later.
inline constexpr float kEnemyFlagSeconds = 1.5f;
inline constexpr float kTankFlagSeconds = 1.5f;
inline constexpr float kBlockFlagSeconds = 2.0f;

// `seconds` after the entrance starts: switches `collider` on first (when given), then gives
// the body its authored kinematic flag.
Sequence TakeAuthoredFlag(Rigidbody2D& rb, bool isKinematic, float seconds,
                          Collider2D* collider = nullptr);

// `seconds` after a break or a death: switches the piece's object off (parked for the pool),
// unless it is gone by then.
Sequence Park(ObjectHandle target, float seconds);

// The configuration asset pieces read their looks from, lent by the level manager
// (play_reports); nullptr, with an authoring error naming `piece`, when none is lent.
const AudiosSo* Configuration(const char* piece);

}  // namespace piece_life
