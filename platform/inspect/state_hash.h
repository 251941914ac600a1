// State hash: a 64-bit fingerprint of the running scene, so two runs can be compared without
// a dump. Fields are mixed in a fixed order: the scene name, then the game's own values (the
// statics callback), then every object in creation order: its name and active flag and, when
// it is active, its world position, z rotation and, with a Rigidbody2D, its linear and angular
// velocity. Floats are mixed by their bits (-0 counts as 0), so any change shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// Mixes values into a 64-bit hash (FNV-1a over each value's bytes, little-endian order).
class StateHasher {
 public:
  void Int(int64_t value);
  void Float(float value);
  void Bool(bool value) { Int(value ? 1 : 0); }
  void String(std::string_view value);
  uint64_t value() const { return hash_; }

 private:
  void Bytes(uint64_t bits, int count);
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Adds the game's values (score, progress...) after the scene name.
using HashStatics = std::function<void(StateHasher&)>;

// The hash of the current scene state.
uint64_t StateHash(const HashStatics& statics);
