// State hash over the world's objects.
#include "platform/inspect/state_hash.h"

#include <bit>

#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

// Takes the low byte first by shifting, so the result does not depend on the machine's byte order:
// bits 0x0102 with count 2 mix 0x02, then 0x01.
void StateHasher::Bytes(uint64_t bits, int count) {
  for (int i = 0; i < count; ++i) {
    hash_ ^= (bits >> (8 * i)) & 0xffu;
    hash_ *= 0x100000001b3ull;
  }
}

void StateHasher::Int(int64_t value) {
  Bytes(static_cast<uint64_t>(value), 8);
}

void StateHasher::Float(float value) {
  if (value == 0.0f) value = 0.0f;  // -0 and 0 hash alike
  Bytes(std::bit_cast<uint32_t>(value), 4);
}

void StateHasher::String(std::string_view value) {
  // The length goes in first to keep neighbouring strings apart: "ab" then "c" would otherwise mix
  // the same bytes as "a" then "bc".
  Int(static_cast<int64_t>(value.size()));
  for (char c : value) Bytes(static_cast<unsigned char>(c), 1);
}

uint64_t StateHash(const HashStatics& statics) {
  StateHasher h;
  h.String(SceneManager::ActiveSceneName());
  if (statics) statics(h);
  for (const auto& object : World::Get().objects()) {
    if (object->IsDestroyed()) continue;
    h.String(object->name());
    const bool active = object->activeInHierarchy();
    h.Bool(active);
    // The flag is mixed before this skip, so switching an object off changes the hash, while
    // moving it when inactive does not.
    if (!active) continue;
    const Transform& t = object->transform();
    const Vector3 p = t.position();
    h.Float(p.x);
    h.Float(p.y);
    h.Float(p.z);
    h.Float(t.rotation());
    if (const auto* rb = object->GetComponent<Rigidbody2D>()) {
      const Vector2 v = rb->velocity();
      h.Float(v.x);
      h.Float(v.y);
      h.Float(rb->angularVelocity());
    }
  }
  return h.value();
}
