// PowerUpEffects: what power-ups 4 and 5 do when a charge is spent.
//
//   4, bomb: a bomb falls from above the view onto the enemy highest up, following it, and
//      blows up where it lands with a tank's blast (the bomb is a TanqueExplosivo): blocks,
//      enemies and tanks under the blast react to it as to any tank's.
//   5, ground quake: for kEarthquakeSeconds every resting piece (a simulated block, enemy,
//      tank or decor object) is pushed to and fro and made to hop, and the background shakes.
//
// Both work only through the pieces' own reactions, so any death, point, win or loss they lead
// to comes from the pieces and the shot cycle as for a shot; neither launches, spends or counts
// a character. They start only in a live level after the attempt's first launch, where the shot
// cycle has a win to give: a level is never won before a character has flown. Both wait in
// scaled time (a pause holds them) and belong to the attempt: a restart, the next level and an
// exit stop them (Cancel puts the bombs and the background back). The bombs are made once
// with the scene and the effects allocate nothing as they run.
#pragma once

#include <array>
#include <cstdint>
#include <vector>
#include "play_shared/sound_ids.h"

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/timing/timed_sequence.h"

class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class TanqueExplosivo;

class PowerUpEffects : public Component {
 public:
  // The bomb's fall: from this many world units above its target, in this many seconds.
  static constexpr float kFallHeight = 14;
  static constexpr float kFallSeconds = 0.8f;
  // The quake: how long, how often the pieces are pushed, how hard (the sideways speed they
  // swing to and fro with, and the upward speed of each hop, world units per second), and how
  // far the background swings (world units).
  static constexpr float kEarthquakeSeconds = 2.0f;
  static constexpr float kPulseSeconds = 0.1f;
  static constexpr float kSwaySpeed = 1.0f;
  static constexpr float kHopSpeed = 0.5f;
  static constexpr float kBackdropSway = 0.12f;
  // Effect sounds: the bomb's whistle as it is dropped (its blast sounds as a tank's), the
  // quake's rumble.
  static constexpr int32_t kBombSound = sound_ids::kBombDrop;
  static constexpr int32_t kQuakeSound = sound_ids::kEarthquake;

  // Bombs: tanks with the bomb's look (their spritesAnim), resting and inactive until dropped;
  // filled by the scene build.
  std::array<TanqueExplosivo*, 3> bombs{};
  // The background picture the quake shakes (optional).
  SpriteRenderer* backdrop = nullptr;

  // Power-up 4: drops a bomb on the enemy highest up. False, with nothing done, when it cannot
  // start (see Available), no enemy lives or every bomb is still falling or blowing up.
  bool DropBomb();
  // Power-up 5: starts a quake. False, with nothing done, when it cannot start or a quake is
  // already shaking.
  bool StartQuake();
  // The effects may start: the level is live (time scale 1) and a character of this attempt
  // has been launched.
  static bool Available();
  // Stops the quake and puts every bomb back to rest (a restart or the next level).
  void Cancel();

  bool Shaking() const;
  // Bombs falling or blowing up now.
  int BombsInPlay() const;

  // Notes where the background rests.
  void Start() override;
  void DescribeFields(FieldWriter& out) const override;

 private:
  // The live enemy whose position is highest, or nullptr.
  GameObject* HighestEnemy() const;
  Sequence Fall(TanqueExplosivo* bomb, ObjectHandle target);
  Sequence Quake();
  // Pushes every resting piece of the level by `push` (a change of velocity, world units per
  // second).
  void Push(Vector2 push);
  void PushAll(const std::vector<GameObject*>& pieces, Vector2 push);

  SequenceId quake_;
  Vector3 backdropRest_;
};
