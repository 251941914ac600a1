// ObjectHandle: a reference to a scene object that can go stale safely. Tweens, timed
// sequences and delayed calls hold handles, never raw pointers, so "that object is gone" is a
// check, not a crash.
#pragma once

#include <cstdint>

class GameObject;

struct ObjectHandle {
  uint32_t slot = 0;        // 0 is never a live slot.
  uint32_t generation = 0;  // Bumped every time the slot is freed.

  // The object, or nullptr once it has been destroyed (or for an empty handle).
  GameObject* Get() const;
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  bool operator==(const ObjectHandle&) const = default;
};
