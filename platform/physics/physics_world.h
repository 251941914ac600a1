// PhysicsWorld: the engine system that owns the Box2D world. Internal to the physics files;
// game code uses physics2d.h, rigidbody2d.h and collider2d.h.
//
// Each fixed step: colliders whose parameters, scale or pose under their body changed are
// rebuilt (a circle trigger alone on its body is reshaped in place, with the same Box2D steps);
// bodies whose transform was moved by code are teleported; Box2D steps; awake bodies write their
// pose back; trigger overlaps are brought up to date; then contact and trigger calls are
// dispatched, with the world unlocked.
//
// Trigger overlaps are searched again only where something changed: every place that moves,
// makes, removes or reshapes a body or a fixture marks the collider or body (NoteChange), and
// bodies awake before or after a step are marked as moved by it. A pair of unmarked colliders
// keeps its overlap from the last search; the result is the one a search of every trigger gives.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/transform.h"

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
  // The same with the map to its body's frame already worked out (ComputeMap).
  void RebuildWithMap(Collider2D& collider, const float map[6]);
  // A circle trigger alone on its body gets its new shape in place (a blast zone growing step
  // after step); false when the collider is not such a trigger and must be rebuilt.
  bool ReshapeLoneTrigger(Collider2D& collider, const float map[6]);

  // True while Dispatch sends the step's contact and trigger calls.
  bool dispatching() const { return dispatching_; }

  // Something other than the step moved, made, removed or reshaped the collider's fixtures (or
  // its own static body): after the next step its trigger overlaps are looked for afresh.
  void NoteChange(Collider2D& collider) {
    collider.changedMark_ = search_;
    marked_ = true;
    ++marks_;
  }
  // The same for every collider on the body (a teleport, a body switched on or off, retyped).
  void NoteChange(Rigidbody2D& body) {
    body.movedMark_ = search_;
    marked_ = true;
    ++marks_;
  }

  // Test hook: with checking on, every partial trigger search is compared with a search of
  // every trigger; mismatches() counts the searches that differed, partialSearches() those run.
  void SetCheckTriggerSearch(bool on) { checkSearch_ = on; }
  int triggerSearchMismatches() const { return searchMismatches_; }
  int partialTriggerSearches() const { return partialSearches_; }
  // Test hook: with it off, lone triggers are rebuilt like any collider; reshapes() counts the
  // triggers given a new shape in place.
  void SetReshapeInPlace(bool on) { reshapeInPlace_ = on; }
  int reshapes() const { return reshapes_; }
  // Test hook: the number of times a collider's shapes were built (made or reshaped in place).
  int rebuilds() const { return rebuilds_; }

  Collider2D* OverlapPoint(Vector2 p);
  // The collider a fixture was made for.
  static Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
  }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int renewals() const { return renewals_; }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

  // Makes the Box2D world afresh from the components (Physics2D::Renew; world_renewal.cpp).
  void Renew(std::span<GameObject* const> last);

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
  class MappedSink;
  class FixtureSink;
  class CircleCatch;
  class TriggerQuery;

  // Before a step: attaches, moves and rebuilds the colliders whose parameters, pose or scale
  // changed.
  void PrepareColliders();
  void PrepareCollider(Collider2D& c);
  // True when nothing PrepareCollider looks at can have changed since it last looked: built, the
  // same parameters to the bit and no transform it reads written since.
  static bool Unchanged(const Collider2D& c);
  // True when the collider's parameters (trigger flag, offset, radius, size, points) differ
  // from those it was built with, or it was not built.
  static bool ChangedSinceBuilt(const Collider2D& c);
  // The parameters have the bits they were built with, none of them NaN (so they are unchanged).
  static bool SameBitsAsBuilt(const Collider2D& c);
  // ChangedSinceBuilt comparing the values as floats (+0 equals -0, NaN equals nothing).
  static bool ChangedByValue(const Collider2D& c);
  // Teleports bodies moved by code; marks every body awake before the step as moving in it.
  void SyncBodiesIn();
  void WriteBodiesBack();
  // Brings triggerPairs_ up to date and puts the new overlaps into triggerEvents_.
  void FindTriggerPairs();
  // Every overlap of every trigger, into out (unsorted).
  void SearchAllTriggers(std::vector<TriggerPair>& out);
  // The overlaps of one trigger collider found by querying the broadphase, into out.
  void SearchTrigger(Collider2D& trigger, std::vector<TriggerPair>& out);
  // The overlaps of the colliders marked since the last search, added to the kept pairs of
  // unmarked colliders, into out (unsorted).
  void SearchMarked(std::vector<TriggerPair>& out);
  // True when the search of the trigger's broadphase region finds the other collider: the test
  // the query of SearchTrigger applies, for one pair.
  bool TriggerMeets(Collider2D& trigger, Collider2D& other);
  bool IsMarked(const Collider2D& c) const {
    return c.changedMark_ == search_ ||
           (c.rigidbody_ != nullptr && c.rigidbody_->movedMark_ == search_);
  }
  void Dispatch();
  // Computes the map from the collider's local space to its body's frame; false when the
  // collider's object no longer lies below its body.
  bool ComputeMap(const Collider2D& collider, float map[6]) const;
  // Keeps the collider's authored parameters as built.
  static void RememberParameters(Collider2D& c);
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
  bool dispatching_ = false;
  std::vector<TriggerPair> triggerPairs_;     // overlapping after the last step, sorted
  std::vector<TriggerPair> newTriggerPairs_;  // scratch for the current step
  // The number of the next trigger search: marks equal to it are pending. With nothing marked
  // (no change and no body awake), the overlaps are those of the last search.
  uint64_t search_ = 1;
  bool marked_ = false;
  int marks_ = 0;          // marks made since the search (a collider or body may count twice)
  bool searchAll_ = true;  // the next search covers every trigger
  uint64_t lastWholeSearch_ = 0;       // the number of the last search of every trigger
  std::vector<uint64_t> goneSerials_;  // colliders taken out of the world since the search
  struct BoxedCollider {
    Collider2D* collider;
    b2AABB box;
  };
  // The collider has fixtures on an enabled body: the broadphase holds it.
  static bool InWorld(const Collider2D& c) { return !c.fixtures_.empty() && c.body_->IsEnabled(); }
  static b2AABB BoxOf(const Collider2D& c) {
    // Most colliders have one fixture: its box, read in place.
    return c.fixtures_.size() == 1 ? c.fixtures_[0]->GetAABB(0) : BoxOfSeveral(c);
  }
  static b2AABB BoxOfSeveral(const Collider2D& c);
  // For a marked trigger in a partial search: true when it is a lone circle that only grew (the
  // same centre to the bit, a radius no smaller) since the last search. Keeps its circle for
  // the next.
  bool GrewInPlace(Collider2D& trigger);
  // Scratch of a partial search, with room for every collider: the marked ones in the world and
  // the unmarked triggers.
  std::vector<BoxedCollider> markedColliders_, unmarkedTriggers_;
  std::vector<TriggerPair> checkPairs_;  // scratch of the test hook
  bool checkSearch_ = false;
  bool reshapeInPlace_ = true;
  int reshapes_ = 0;
  int rebuilds_ = 0;
  int searchMismatches_ = 0;
  int partialSearches_ = 0;
  // The parent frame of the last body written back, kept from step to step (most bodies are
  // pieces under one pool that stays where it is). Good while the parent's chain stamp is the
  // same: a transform made later at the same address has a newer stamp once placed anywhere.
  Transform::ParentPose writeBackParent_;
  std::vector<TriggerPair> triggerEvents_;
  std::vector<TouchCount> touchCounts_;
  std::vector<Collider2D*> scratchColliders_;
  uint64_t nextSerial_ = 1;
  int renewals_ = 0;
  // Renew: the components in the order they are made again, and the pairs of colliders that
  // touched before it (by serial, sorted), which do not report again when their contact is
  // made anew.
  std::vector<Rigidbody2D*> renewBodies_;
  std::vector<Collider2D*> renewColliders_;
  std::vector<char> renewAwake_;  // per renewBodies_ entry
  // Per renewBodies_ entry, radians per second (NaN: the component had no body).
  std::vector<float> renewSpin_;
  std::vector<char> renewLive_;  // per renewBodies_ entry, then per renewColliders_ entry
  std::vector<GameObject*> renewLast_;
  std::vector<std::pair<Collider2D*, Collider2D*>> renewTouching_;
  std::vector<std::pair<uint64_t, uint64_t>> touchingAtRenewal_;
  // Gathers renewBodies_ and renewColliders_ in the order Renew makes them.
  void GatherForRenewal(std::span<GameObject* const> last);
  // Renew's last part: the new world's contacts made and brought up to date.
  void MakeContactsAtOnce();
  // While Renew makes the new world's contacts: the pair touched in the old world.
  bool TouchedAtRenewal(const Collider2D& a, const Collider2D& b) const;
  bool renewing_ = false;
};
