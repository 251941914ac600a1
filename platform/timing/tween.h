// Tweens: animations of a value over scaled time, with delay, easing, loops, completion
// callbacks and timelines. Every tween has an owner object and dies with it, so a tween never
// touches a destroyed target. Tweens live in a pool made once: a running tween costs no heap
// allocation per frame (callbacks and accessors are allocated when the tween is made).
//
// Other layers plug their targets in through the accessor form:
//   Tweens::Float(owner, [rt] { return rt->alpha; }, [rt](float a) { rt->alpha = a; }, 0, 0.5f);
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/scene/object_handle.h"

class Component;
class Transform;
namespace tween_detail {
struct Access;
}

// Easing curves: map the linear progress 0..1 to the eased progress (0 -> 0, 1 -> 1).
enum class Ease { kLinear, kInQuad, kOutQuad, kInOutQuad, kInCubic, kOutCubic, kOutBack };
// Eased progress of t (0..1) on a curve. kOutBack overshoots above 1 before settling.
float EaseValue(Ease ease, float t);

// kRestart plays every loop from the start value; kYoyo plays forth, then back; kIncremental
// starts each loop where the last ended.
enum class LoopType { kRestart, kYoyo, kIncremental };

// kShortest turns by the shortest way to the target angle (0 -> 350 is -10 degrees);
// kBeyond360 turns by the literal difference (0 -> 360 is a full turn).
enum class RotateMode { kShortest, kBeyond360 };

// A reference to a tween (or timeline) that goes stale when the tween ends or is killed; every
// call on a stale or empty handle does nothing. Setters return the handle for chaining and
// take effect when called before the tween's first tick (SetEase, SetLoops and SetDelay may be
// changed later but then apply from the next tick).
class TweenHandle {
 public:
  TweenHandle() = default;

  // Waits this many scaled seconds before the first loop starts. The start value is read when
  // the delay is over.
  TweenHandle SetDelay(float seconds) const;
  // Runs fn once when the tween completes (after its last loop). Never runs for a killed tween.
  TweenHandle OnComplete(std::function<void()> fn) const;
  TweenHandle SetEase(Ease ease) const;
  // Plays the tween loops times (-1: endless) with the given loop type.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::kRestart) const;
  // Stops the tween. With complete the value jumps to its end and the callback runs.
  void Kill(bool complete = false) const;
  // Holds or resumes this tween.
  void Pause() const;
  void Play() const;
  // True while the tween exists (waiting, running or paused).
  bool IsActive() const;
  bool IsPlaying() const;

  // Timeline building (only on a handle from Tweens::Sequence(); ignored otherwise). A tween
  // added to a timeline is played by it and no longer on its own; its delay shifts it within
  // the timeline. Adding a stale handle does nothing.
  // Adds tween to start where the timeline currently ends.
  TweenHandle Append(TweenHandle tween) const;
  // Adds tween to start at timeline time seconds.
  TweenHandle Insert(float seconds, TweenHandle tween) const;
  // Runs fn when the timeline reaches time seconds.
  TweenHandle InsertCallback(float seconds, std::function<void()> fn) const;
  // Runs fn where the timeline currently ends.
  TweenHandle AppendCallback(std::function<void()> fn) const;
  // Extends the timeline's end by seconds of nothing.
  TweenHandle AppendInterval(float seconds) const;

  bool operator==(const TweenHandle&) const = default;

 private:
  friend struct Tweens;
  friend struct tween_detail::Access;
  TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

struct Tweens {
  // Moves the world position to `to`.
  static TweenHandle Move(Transform& target, Vector3 to, float duration);
  // Moves only the world y to `y`; x and z stay free for other code.
  static TweenHandle MoveY(Transform& target, float y, float duration);
  // Turns the local z rotation to `degrees`.
  static TweenHandle LocalRotate(Transform& target, float degrees, float duration,
                                 RotateMode mode = RotateMode::kShortest);
  // Scales the local scale to `to`.
  static TweenHandle Scale(Transform& target, Vector3 to, float duration);
  // Swings the local scale out by `punch` and back, vibrato half-swings per second (at least
  // two), each swing below the start value elasticity (0..1) times as deep as above it; the
  // amplitude fades to zero and the scale ends exactly at its start value.
  static TweenHandle PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);

  // Generic value tweens over an accessor pair. The tween dies when owner is destroyed (an
  // empty handle: no owner, the tween lives until it ends or is killed). The getter is read
  // once, when the delay is over.
  static TweenHandle Float(ObjectHandle owner, std::function<float()> get,
                           std::function<void(float)> set, float to, float duration);
  static TweenHandle Vector2To(ObjectHandle owner, std::function<Vector2()> get,
                               std::function<void(Vector2)> set, Vector2 to, float duration);
  static TweenHandle Vector3To(ObjectHandle owner, std::function<Vector3()> get,
                               std::function<void(Vector3)> set, Vector3 to, float duration);
  // Same, owned by a component's object.
  static TweenHandle Float(Component& owner, std::function<float()> get,
                           std::function<void(float)> set, float to, float duration);
  static TweenHandle Vector2To(Component& owner, std::function<Vector2()> get,
                               std::function<void(Vector2)> set, Vector2 to, float duration);

  // An empty timeline: fill it with Append/Insert/InsertCallback on the handle (configure a
  // part's delay and loops before adding it: its length is taken then). It completes when its
  // last part is done; a timeline plays once (SetLoops is ignored on it) and one holding an
  // endless part never completes.
  static TweenHandle Sequence();

  // Advances every running tween by dt scaled seconds. Called once per frame by the engine.
  static void Tick(float dt);
  // Stops every tween; with complete=false no completion callback runs.
  static void KillAll(bool complete = false);
  // Kills every tween owned by that object (no callbacks).
  static void KillOwnedBy(ObjectHandle owner);
  // Holds every existing tween; PlayAll resumes them.
  static void PauseAll();
  static void PlayAll();
  // Tweens that exist now (running, waiting or paused), timelines' parts included.
  static int ActiveCount();
};
