// PhysicsWorld: trigger overlaps. A trigger meets every other enabled collider its shape overlaps,
// whatever the body types; the world finds these pairs itself (triggers make no Box2D contacts).
//
// The pairs are defined by a search of every trigger: each trigger fixture queries the
// broadphase with its box, and each fixture met there whose shape overlaps it makes a pair.
// After a step only what was marked is searched again: a pair of two unmarked colliders rests on
// boxes, poses and shapes that did not change, so it stands as the last search left it.
#include <algorithm>
#include <cstring>

#include "platform/physics/physics_world.h"
#include "platform/physics/shape_overlap.h"

namespace {
// Overlapping shapes lie within Box2D's overlap tolerance (10 epsilon) of each other's boxes,
// which are rounded to floats; this reach is far beyond both, so a pair beyond it cannot meet.
constexpr float kReach = b2_linearSlop;

bool WithinReach(const b2AABB& a, const b2AABB& b) {
  return b.lowerBound.x - a.upperBound.x <= kReach && b.lowerBound.y - a.upperBound.y <= kReach &&
         a.lowerBound.x - b.upperBound.x <= kReach && a.lowerBound.y - b.upperBound.y <= kReach;
}

// What a trigger fixture met in the broadphase must also pass to make a pair.
bool Meets(const Collider2D& trigger, const b2Fixture& f, const Collider2D* other,
           const b2Fixture& g) {
  if (g.GetBody() == f.GetBody()) return false;  // parts of one body
  if (other == nullptr || other == &trigger) return false;
  // Two colliders without bodies never meet (ground against a zone).
  if (other->attachedRigidbody() == nullptr && trigger.attachedRigidbody() == nullptr) return false;
  return ShapesOverlap(*f.GetShape(), f.GetBody()->GetTransform(), *g.GetShape(),
                       g.GetBody()->GetTransform());
}
}  // namespace

class PhysicsWorld::TriggerQuery final : public b2QueryCallback {
 public:
  TriggerQuery(Collider2D& trigger, b2Fixture& fixture, std::vector<TriggerPair>& out)
      : trigger_(trigger), fixture_(fixture), out_(out) {}
  bool ReportFixture(b2Fixture* other) override {
    Collider2D* o = ColliderOf(other);
    if (Meets(trigger_, fixture_, o, *other)) out_.push_back(Pair(trigger_, *o));
    return true;
  }
  static TriggerPair Pair(Collider2D& a, Collider2D& b) {
    if (a.serial_ < b.serial_) return {a.serial_, b.serial_, &a, &b};
    return {b.serial_, a.serial_, &b, &a};
  }

 private:
  Collider2D& trigger_;
  b2Fixture& fixture_;
  std::vector<TriggerPair>& out_;
};

namespace {
// Finds whether one fixture is among those a broadphase query meets.
class FixtureFinder final : public b2QueryCallback {
 public:
  explicit FixtureFinder(const b2Fixture& wanted) : wanted_(wanted) {}
  bool ReportFixture(b2Fixture* f) override {
    found = f == &wanted_;
    return !found;
  }
  bool found = false;

 private:
  const b2Fixture& wanted_;
};
}  // namespace

void PhysicsWorld::SearchTrigger(Collider2D& trigger, std::vector<TriggerPair>& out) {
  for (b2Fixture* f : trigger.fixtures_) {
    TriggerQuery query(trigger, *f, out);
    world_->QueryAABB(&query, f->GetAABB(0));
  }
}

void PhysicsWorld::SearchAllTriggers(std::vector<TriggerPair>& out) {
  for (Collider2D* c : colliders_)
    if (c->isTrigger && InWorld(*c)) SearchTrigger(*c, out);
}

bool PhysicsWorld::TriggerMeets(Collider2D& trigger, Collider2D& other) {
  for (b2Fixture* f : trigger.fixtures_) {
    const b2AABB& region = f->GetAABB(0);  // what SearchTrigger queries with
    for (b2Fixture* g : other.fixtures_) {
      // The overlap test reads the first child of g's shape, which lies in g's first box.
      if (!WithinReach(region, g->GetAABB(0)) || !Meets(trigger, *f, &other, *g)) continue;
      // The query meets g where g's box in the broadphase, which holds g's own boxes, overlaps
      // the region. Only a shape touching the trigger's box from outside is left to ask about.
      const int children = g->GetShape()->GetChildCount();
      for (int i = 0; i < children; ++i)
        if (b2TestOverlap(region, g->GetAABB(i))) return true;
      FixtureFinder finder(*g);
      world_->QueryAABB(&finder, region);
      if (finder.found) return true;
    }
  }
  return false;
}

// The union of the boxes of the collider's fixtures (their first children).
b2AABB PhysicsWorld::BoxOfSeveral(const Collider2D& c) {
  b2AABB box = c.fixtures_[0]->GetAABB(0);
  for (size_t i = 1; i < c.fixtures_.size(); ++i) box.Combine(c.fixtures_[i]->GetAABB(0));
  return box;
}

void PhysicsWorld::SearchMarked(std::vector<TriggerPair>& out) {
  // Room for every collider, so that the walk writes without growing (made in world() for the
  // levels there are).
  if (markedColliders_.size() < colliders_.size()) {
    markedColliders_.resize(colliders_.size());
    unmarkedTriggers_.resize(colliders_.size());
  }
  size_t marked = 0, unmarked = 0;
  b2AABB markedBox{{b2_maxFloat, b2_maxFloat}, {-b2_maxFloat, -b2_maxFloat}};
  for (Collider2D* c : colliders_) {
    if (!InWorld(*c)) continue;
    if (IsMarked(*c)) {
      markedColliders_[marked] = {c, BoxOf(*c)};
      markedBox.Combine(markedColliders_[marked++].box);
    } else if (c->isTrigger) {
      unmarkedTriggers_[unmarked++] = {c, BoxOf(*c)};
    }
  }
  // Pairs of unmarked colliders stand. Those of colliders gone from the world are dropped
  // unread; every other pair's colliders are still in the world.
  auto gone = [&](uint64_t serial) {
    return std::find(goneSerials_.begin(), goneSerials_.end(), serial) != goneSerials_.end();
  };
  for (const TriggerPair& p : triggerPairs_) {
    if (!goneSerials_.empty() && (gone(p.lo) || gone(p.hi))) continue;
    if (!IsMarked(*p.a) && !IsMarked(*p.b)) out.push_back(p);
  }
  // A marked trigger meets what its query would meet. In a world of few colliders, asking each
  // of them costs less than the query (a growing blast zone is marked every step).
  constexpr size_t kAskEachUpTo = 48;
  for (size_t i = 0; i < marked; ++i) {
    const BoxedCollider& m = markedColliders_[i];
    if (!m.collider->isTrigger) continue;
    const bool grew = GrewInPlace(*m.collider);
    if (colliders_.size() > kAskEachUpTo) {
      SearchTrigger(*m.collider, out);
      continue;
    }
    for (Collider2D* c : colliders_) {
      if (c == m.collider || !InWorld(*c)) continue;
      if (!WithinReach(m.box, BoxOf(*c))) continue;
      const TriggerPair pair = TriggerQuery::Pair(*m.collider, *c);
      // A circle that only grew still overlaps what it overlapped and did not move since: its
      // overlap test can only come out the same (Box2D's distance is taken between the same
      // core points, less a larger radius).
      const bool stands = grew && !IsMarked(*c) &&
                          std::binary_search(triggerPairs_.begin(), triggerPairs_.end(), pair);
      if (stands || TriggerMeets(*m.collider, *c)) out.push_back(pair);
    }
  }
  // Unmarked triggers meeting marked colliders (a marked trigger's own query finds only its
  // side of a pair of triggers). Past a few dozen marked colliders one query of the trigger's
  // region costs less than testing each, and finds the same.
  constexpr size_t kQueryBeyond = 32;
  for (size_t i = 0; i < unmarked; ++i) {
    const BoxedCollider& t = unmarkedTriggers_[i];
    if (marked > kQueryBeyond) {
      SearchTrigger(*t.collider, out);
      continue;
    }
    // Out of reach of the box around every marked collider, out of reach of each.
    if (!WithinReach(t.box, markedBox)) continue;
    for (size_t j = 0; j < marked; ++j) {
      const BoxedCollider& m = markedColliders_[j];
      if (WithinReach(t.box, m.box) && TriggerMeets(*t.collider, *m.collider))
        out.push_back(TriggerQuery::Pair(*t.collider, *m.collider));
    }
  }
}

bool PhysicsWorld::GrewInPlace(Collider2D& trigger) {
  // Only a lone circle; its world circle as of this search is kept for the next.
  if (trigger.fixtures_.size() != 1) {
    trigger.keptAt_ = 0;
    return false;
  }
  const b2Fixture& f = *trigger.fixtures_[0];
  if (f.GetShape()->GetType() != b2Shape::e_circle) {
    trigger.keptAt_ = 0;
    return false;
  }
  const auto& circle = static_cast<const b2CircleShape&>(*f.GetShape());
  const b2Vec2 c = b2Mul(f.GetBody()->GetTransform(), circle.m_p);
  // Kept in a partial search since the last whole one: every later change marked the trigger
  // and so was kept too, so this is the circle the last search's pairs were found with.
  const bool kept = trigger.keptAt_ != 0 && trigger.keptAt_ > lastWholeSearch_;
  const bool grew = kept && std::memcmp(&c.x, &trigger.keptCircle_[0], sizeof(float)) == 0 &&
                    std::memcmp(&c.y, &trigger.keptCircle_[1], sizeof(float)) == 0 &&
                    circle.m_radius >= trigger.keptCircle_[2];
  trigger.keptCircle_[0] = c.x, trigger.keptCircle_[1] = c.y;
  trigger.keptCircle_[2] = circle.m_radius;
  trigger.keptAt_ = search_;
  return grew;
}

void PhysicsWorld::FindTriggerPairs() {
  triggerEvents_.clear();
  if (!searchAll_ && !marked_) return;  // nothing moved: the same overlaps as before
  newTriggerPairs_.clear();
  // With much of the world marked (a structure settling), the bookkeeping of a partial search
  // costs more than searching every trigger, which finds the same.
  constexpr int kPartialUpTo = 64;
  const bool partial = !searchAll_ && marks_ <= kPartialUpTo;
  if (partial) {
    SearchMarked(newTriggerPairs_);
    ++partialSearches_;
  } else {
    SearchAllTriggers(newTriggerPairs_);
    lastWholeSearch_ = search_;
  }
  auto sortUnique = [](std::vector<TriggerPair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  };
  sortUnique(newTriggerPairs_);
  if (checkSearch_ && partial) {
    checkPairs_.clear();
    SearchAllTriggers(checkPairs_);
    sortUnique(checkPairs_);
    if (checkPairs_ != newTriggerPairs_) ++searchMismatches_;
  }
  // New overlaps are those absent from the previous search (both lists sorted).
  size_t j = 0;
  for (const TriggerPair& p : newTriggerPairs_) {
    while (j < triggerPairs_.size() && triggerPairs_[j] < p) ++j;
    if (j < triggerPairs_.size() && triggerPairs_[j] == p) continue;
    triggerEvents_.push_back(p);
  }
  triggerPairs_.swap(newTriggerPairs_);
  ++search_;
  marked_ = false;
  marks_ = 0;
  searchAll_ = false;
  goneSerials_.clear();
}
