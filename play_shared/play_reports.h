// Play reports: what the pieces and the ball tell the level manager, as plain records, instead
// of calling it. A block that broke, an enemy that died, a sound wanted; the ball aiming,
// launched, back in the slingshot, its looks, bursts and ability. During a physics step's
// contact and trigger calls the pieces' reports are gathered and handed to the manager right
// after the last of those calls, the way the engine hands over its own contact reports after
// the step; any other report reaches the manager at once, so that what it asks for (a look, a
// burst taken from a pool) keeps its place among the step's other work and random draws. The
// manager also lends the configuration asset the pieces read their looks from, and a view of
// the slingshot's state for the ball and the camera.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/math.h"

struct AudiosSo;
class GameObject;
class RectTransform;
class SpriteRenderer;

namespace play_reports {

enum class Kind : uint8_t {
  kSound,       // effect sound `sound` (AudiosSo::audiosEfectos) at `volume`
  kBlockBroke,  // a block broke: its points
  kEnemyDied,   // an enemy died: its points, and the win once none is left
  // The ball's reports, each handed over at once.
  kAiming,         // a drag moved the character: `amount` is the squared pull
  kBand,           // the band is shown (`on`) or hidden
  kTrajectoryDot,  // a preview dot at `position`, shown (`on`) or hidden
  kReleasedWeak,   // a release too weak to launch: the character slides back
  kLaunched,       // `object` has left the slingshot (its flight sequence has started)
  kFlightBegan,    // 0.15 s into the flight: the resting band shows again
  kLook,           // `renderer` shows look `index` of level-queue entry `entry`
  kBurst,          // a particle burst of character kind `index` at `position`
  kTraceEnded,     // the last-shot trace of `object` ends (contact, bounds, retirement)
  kAbilityUsed,    // `object` used its ability
  kFragment,       // ability 2's fragment at `position`, pushed by `vector`
  kTripleCopy,     // ability 3's copy at `position`, row `index` (-1, 0, 1)
  kSpinObject,     // ability 4's object at `position`, turned `amount` degrees, going `vector`
};

struct Report {
  Kind kind = Kind::kSound;
  int32_t sound = 0;
  float volume = 1;
  // What the ball's reports carry (see each kind).
  GameObject* object = nullptr;
  SpriteRenderer* renderer = nullptr;
  Vector3 position{};
  Vector2 vector{};
  float amount = 0;
  int32_t index = 0;
  int32_t entry = 0;
  bool on = false;
};

// Tells the manager (see above). Without a listener nothing happens.
void Send(const Report& report);
// Whether a level manager listens (the ball is only aimed and launched in a level).
bool Listening();
inline void Sound(int32_t sound, float volume = 1) {
  Send({Kind::kSound, sound, volume});
}

// The configuration asset of the level being played; nullptr without a listener.
const AudiosSo* Configuration();

// What the ball and the camera read of the level being played, as the manager has it when
// asked.
struct SlingshotView {
  int32_t charactersLeft = 0;               // not yet launched (the manager's spawn)
  float maxLaunchSpeed = 0;                 // at full pull, world units per second
  bool trajectoryPowerUp = false;           // the dotted preview is on in this attempt
  RectTransform* characterBar = nullptr;    // the character-choice bar
  GameObject* slingshot = nullptr;          // the slingshot itself
  std::array<GameObject*, 4> characters{};  // pelotas: the first to go is the last
};
// The view; all empty without a listener.
SlingshotView Slingshot();

// The manager's side: `read` takes every report in the order sent, `afterBatch` runs once after
// each batch read (a single report outside a step's calls is a batch of one), `configuration`
// lends the asset and `slingshot` makes the view. `owner` identifies the listener for
// StopListening.
struct Listener {
  const void* owner = nullptr;
  std::function<void(const Report&)> read;
  std::function<void()> afterBatch;
  std::function<const AudiosSo*()> configuration;
  std::function<SlingshotView()> slingshot;
};
void Listen(Listener listener);
// Drops the listener if `owner` is the one listening (reports still gathered are dropped too).
void StopListening(const void* owner);

}  // namespace play_reports
