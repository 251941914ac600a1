// PhysicsWorld: the engine system that owns the Box2D world. Internal to the physics files;
// game code uses physics2d.h, rigidbody2d.h and collider2d.h.
//
// Each fixed step: colliders whose parameters, scale or pose under their body changed are
// rebuilt; bodies whose transform was moved by code are teleported; Box2D steps; awake bodies
// write their pose back; trigger overlaps are recomputed; then contact and trigger calls are
// dispatched, with the world unlocked.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

class PhysicsWorld final : public EngineSystem, public b2ContactListener {
 public:
  static PhysicsWorld& Get();

  // The Box2D world, made on first use.
  b2World& world();

  // Bookkeeping called by the components.
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  // Puts the collider on its body (nearest Rigidbody2D up the tree, else its own static body)
  // and builds its shapes.
  void Attach(Collider2D& collider);
  // Takes the collider's shapes out of the world (the collider stays registered if live).
  void DestroyFixtures(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  // Moves to this body every live collider below it whose nearest body it now is.
  void ClaimColliders(Rigidbody2D& body);
  // The body is going away: its colliders lose their shapes and find a new body next step.
  void ReleaseColliders(Rigidbody2D& body);
  // Rebuilds the collider's shapes from its current parameters and pose.
  void Rebuild(Collider2D& collider);

  // Something other than the step moved, made, removed or reshaped a Box2D body or fixture (a
  // teleport, a body switched off): the next step looks for trigger overlaps afresh.
  void NoteChange() { changes_ = true; }

  Collider2D* OverlapPoint(Vector2 p);
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

  // EngineSystem
  void FixedStep(float dt) override;
  void Reset() override;

  // b2ContactListener (called inside the step; events are queued, dispatched after it)
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  struct ContactEvent {
    Collider2D* a;
    Collider2D* b;
    Vector2 relativeVelocity;  // of b relative to a
    Vector2 point;
  };
  struct TriggerPair {
    uint64_t lo, hi;  // collider serials, lo < hi
    Collider2D* a;
    Collider2D* b;
    bool operator<(const TriggerPair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    bool operator==(const TriggerPair& o) const { return lo == o.lo && hi == o.hi; }
  };
  struct TouchCount {
    uint64_t lo, hi;
    int count;
  };
  class FixtureSink;
  class TriggerQuery;

  void PrepareColliders();
  void SyncBodiesIn();
  void WriteBodiesBack();
  // New trigger overlaps into triggerEvents_; when nothing moved, the last step's stand.
  void FindTriggerPairs(bool anythingMoved);
  bool AnyBodyAwake() const;
  void Dispatch();
  // Computes the map from the collider's local space to its body's frame; false when the
  // collider's object no longer lies below its body.
  bool ComputeMap(const Collider2D& collider, float map[6]) const;
  // The newest transform stamp of what ComputeMap reads for this collider.
  static uint64_t MapStamp(const Collider2D& collider);
  Rigidbody2D* FindBody(const Collider2D& collider) const;
  // Multi-fixture colliders (edges) touch with several fixtures: count per collider pair so
  // only the first touch reports. Returns the count before the change.
  int ChangeTouchCount(const Collider2D& a, const Collider2D& b, int delta);

  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<ContactEvent> contactEvents_;
  std::vector<TriggerPair> triggerPairs_;     // overlapping after the last step, sorted
  std::vector<TriggerPair> newTriggerPairs_;  // scratch for the current step
  // Set by NoteChange; cleared when the trigger overlaps are found. With no change and no body
  // awake before a step, nothing can have moved, so the overlaps are those of the last step.
  bool changes_ = true;
  std::vector<TriggerPair> triggerEvents_;
  std::vector<TouchCount> touchCounts_;
  std::vector<Collider2D*> scratchColliders_;
  uint64_t nextSerial_ = 1;
};
