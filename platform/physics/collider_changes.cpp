// PhysicsWorld: colliders kept in step with what they are built from. Before each step every
// collider is checked for a change since its shape was built (its trigger flag, offset and
// watched sizes, by their bits first and by value only when the bits differ; the transforms it
// reads, by their stamps) and rebuilt, or a lone circle trigger reshaped in place, only when
// something it is built from changed.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

// Maps a collider's local space to its body's frame (see ComputeMap).
class PhysicsWorld::MappedSink : public Collider2D::ShapeSink {
 public:
  explicit MappedSink(const float* map) : map_(map) {}
  Vector2 Map(Vector2 p) const override {
    return {map_[0] * p.x + map_[2] * p.y + map_[4], map_[1] * p.x + map_[3] * p.y + map_[5]};
  }
  float MaxScale() const override {
    float sx = std::sqrt(map_[0] * map_[0] + map_[1] * map_[1]);
    float sy = std::sqrt(map_[2] * map_[2] + map_[3] * map_[3]);
    return std::max(sx, sy);
  }

 private:
  const float* map_;
};

// Turns shapes emitted by a collider into fixtures on its body.
class PhysicsWorld::FixtureSink final : public MappedSink {
 public:
  FixtureSink(Collider2D& collider, const float* map) : MappedSink(map), collider_(collider) {}
  void Add(const b2Shape& shape) override {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = collider_.friction_;
    def.restitution = collider_.bounciness_;
    def.isSensor = collider_.isTrigger;
    // Triggers carry no mass and make no Box2D contacts: their overlaps are found by the world
    // itself, for every body type (Box2D alone skips pairs of non-dynamic bodies).
    def.density = collider_.isTrigger ? 0.0f : 1.0f;
    if (collider_.isTrigger) {
      def.filter.categoryBits = 0;
      def.filter.maskBits = 0;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    collider_.fixtures_.push_back(collider_.body_->CreateFixture(&def));
    PhysicsWorld::Get().NoteChange(collider_);
  }

 private:
  Collider2D& collider_;
};

// Keeps the shape a collider emits when it is one circle.
class PhysicsWorld::CircleCatch final : public MappedSink {
 public:
  using MappedSink::MappedSink;
  void Add(const b2Shape& shape) override {
    ++count;
    if (shape.GetType() == b2Shape::e_circle) circle = static_cast<const b2CircleShape&>(shape);
  }
  bool OneCircle() const { return count == 1 && circle.m_radius > 0; }
  int count = 0;
  b2CircleShape circle;
};

uint64_t PhysicsWorld::MapStamp(const Collider2D& collider) {
  // What ComputeMap reads: only the lossy scale for a collider on its body's object (or
  // without a body); below a body, poses up the tree as well.
  const Transform& t = collider.transform();
  const Rigidbody2D* rb = collider.rigidbody_;
  if (rb == nullptr || &rb->transform() == &t) return t.ScaleChainStamp();
  return t.ChainStamp();
}

bool PhysicsWorld::ComputeMap(const Collider2D& collider, float m[6]) const {
  const Transform& t = collider.transform();
  Rigidbody2D* rb = collider.rigidbody_;
  if (rb == nullptr || &rb->transform() == &t) {
    // The body's frame is the object's own position and rotation: only the scale remains.
    Vector3 s = t.parent() == nullptr ? t.localScale() : t.lossyScale();
    m[0] = s.x, m[1] = 0, m[2] = 0, m[3] = s.y, m[4] = 0, m[5] = 0;
    return true;
  }
  // Compose the local transforms up to the body's object from local values only, so the map
  // stays bit-identical while the body moves (no rebuild from rounding noise).
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  const Transform* body = &rb->transform();
  const Transform* cur = &t;
  for (; cur != nullptr && cur != body; cur = cur->parent()) {
    // Most links are not turned: cos(±0) is 1 and sin(±0) the same zero, with no call.
    const float r = cur->localRotation() * Mathf::Deg2Rad;
    float cs = 1, sn = r;
    if (r != 0) cs = std::cos(r), sn = std::sin(r);
    Vector3 s = cur->localScale();
    Vector3 p = cur->localPosition();
    float la = cs * s.x, lb = sn * s.x, lc = -sn * s.y, ld = cs * s.y;
    float na = la * a + lc * b, nb = lb * a + ld * b;
    float nc = la * c + lc * d, nd = lb * c + ld * d;
    float ntx = la * tx + lc * ty + p.x, nty = lb * tx + ld * ty + p.y;
    a = na, b = nb, c = nc, d = nd, tx = ntx, ty = nty;
  }
  if (cur == nullptr) return false;
  // The body's frame is unscaled: its own lossy scale applies to everything below it.
  Vector3 s = body->lossyScale();
  m[0] = s.x * a, m[1] = s.y * b, m[2] = s.x * c, m[3] = s.y * d, m[4] = s.x * tx, m[5] = s.y * ty;
  return true;
}

void PhysicsWorld::RememberParameters(Collider2D& c) {
  if (c.watchedCount_ == 0) {
    c.RememberParameters();
    return;
  }
  c.watchedBuilt_[0] = *c.watched_;
  c.watchedBuilt_[1] = *c.watchedLast_;
}

void PhysicsWorld::Rebuild(Collider2D& collider) {
  float map[6];
  if (!ComputeMap(collider, map)) {
    Attach(collider);
    return;
  }
  RebuildWithMap(collider, map);
}

bool PhysicsWorld::ReshapeLoneTrigger(Collider2D& collider, const float map[6]) {
  // Only a circle trigger, built as one, whose fixture is all its (enabled) body holds.
  if (!reshapeInPlace_ || !collider.isTrigger || !collider.builtTrigger_ ||
      collider.fixtures_.size() != 1 || !collider.isActiveAndEnabled())
    return false;
  b2Fixture* f = collider.fixtures_[0];
  b2Body* body = collider.body_;
  if (body->GetFixtureList() != f || f->GetNext() != nullptr || !body->IsEnabled() ||
      body->GetContactList() != nullptr || f->GetShape()->GetType() != b2Shape::e_circle)
    return false;
  CircleCatch shapes(map);
  collider.BuildShapes(shapes);
  if (!shapes.OneCircle()) return false;
  // Destroying and making the fixture would take its proxy out of the broadphase, reset the
  // body's mass (a trigger adds none) and put the proxy back with the new shape, all through the
  // same Box2D steps as these, so the tree and everything after come out the same.
  body->SetEnabled(false);
  *static_cast<b2CircleShape*>(f->GetShape()) = shapes.circle;
  body->ResetMassData();
  body->SetEnabled(true);
  ++reshapes_;
  return true;
}

void PhysicsWorld::RebuildWithMap(Collider2D& collider, const float map[6]) {
  NoteChange(collider);
  ++rebuilds_;
  // Reshaped in place, the fixture stays; otherwise it is made again.
  const bool reshaped = ReshapeLoneTrigger(collider, map);
  if (!reshaped && !collider.fixtures_.empty()) {
    for (b2Fixture* f : collider.fixtures_) collider.body_->DestroyFixture(f);
    collider.fixtures_.clear();
  }
  std::copy(map, map + 6, collider.builtMap_);
  collider.builtTrigger_ = collider.isTrigger;
  collider.builtOffset_ = collider.offset;
  RememberParameters(collider);
  collider.built_ = true;
  auto isNumber = [](float f) { return !std::isnan(f); };
  collider.sameBitsUnchanged_ = collider.watchedCount_ > 0 && isNumber(collider.builtOffset_.x) &&
                                isNumber(collider.builtOffset_.y) &&
                                isNumber(collider.watchedBuilt_[0]) &&
                                isNumber(collider.watchedBuilt_[1]);
  if (!reshaped && collider.isActiveAndEnabled() && collider.body_ != nullptr) {
    FixtureSink sink(collider, map);
    collider.BuildShapes(sink);
  }
  collider.multiFixture_ = collider.fixtures_.size() > 1;
  if (collider.rigidbody_ != nullptr) collider.rigidbody_->ApplyMass();
}

namespace {
uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}
uint64_t Bits(Vector2 v) {
  return std::bit_cast<uint64_t>(v);
}
}  // namespace

inline bool PhysicsWorld::SameBitsAsBuilt(const Collider2D& c) {
  // The same bits as built, none of them NaN: the same values. (Other bits may still compare
  // equal, +0 and -0, so they go through ChangedByValue.)
  return c.sameBitsUnchanged_ && c.isTrigger == c.builtTrigger_ &&
         Bits(c.offset) == Bits(c.builtOffset_) && Bits(*c.watched_) == Bits(c.watchedBuilt_[0]) &&
         Bits(*c.watchedLast_) == Bits(c.watchedBuilt_[1]);
}

bool PhysicsWorld::ChangedSinceBuilt(const Collider2D& c) {
  return !SameBitsAsBuilt(c) && ChangedByValue(c);
}

bool PhysicsWorld::ChangedByValue(const Collider2D& c) {
  if (!c.built_ || c.isTrigger != c.builtTrigger_ || !(c.offset == c.builtOffset_)) return true;
  // One or two watched floats (a radius, a size), else the collider's own comparison.
  if (c.watchedCount_ == 0) return c.ParametersChanged();
  return *c.watched_ != c.watchedBuilt_[0] || *c.watchedLast_ != c.watchedBuilt_[1];
}

inline bool PhysicsWorld::Unchanged(const Collider2D& c) {
  if (c.body_ == nullptr || !SameBitsAsBuilt(c)) return false;
  const Transform& t = c.transform();
  if (c.onBodyObject_) return t.ScaleChainStamp() <= c.mapStamp_;
  return (c.rigidbody_ != nullptr || t.parent() == c.cachedParent_) &&
         t.ChainStamp() <= c.lookStamp_;
}

void PhysicsWorld::PrepareColliders() {
  // Most colliders changed nothing, which is checked here; the rest go through PrepareCollider,
  // after which the list is read again (an attach may add to it).
  Collider2D* const* list = colliders_.data();
  size_t count = colliders_.size();
  for (size_t i = 0; i < count; ++i) {
    Collider2D& c = *list[i];
    if (Unchanged(c)) continue;
    PrepareCollider(c);
    list = colliders_.data();
    count = colliders_.size();
  }
}

void PhysicsWorld::PrepareCollider(Collider2D& c) {
  if (c.body_ == nullptr) {
    Attach(c);
    return;
  }
  const Transform& t = c.transform();
  // A static collider re-parented under a body joins it.
  if (c.rigidbody_ == nullptr && t.parent() != c.cachedParent_) {
    Attach(c);
    return;
  }
  const bool changed = ChangedSinceBuilt(c);
  if (c.onBodyObject_) {
    // On its body's own object (most pieces) only the lossy scale reaches the shape: the pose
    // is the body's, synced on its own.
    if (!changed && t.ScaleChainStamp() > c.mapStamp_) {
      c.mapStamp_ = Transform::CurrentStamp();
      float map[6];
      ComputeMap(c, map);
      if (!std::equal(map, map + 6, c.builtMap_)) RebuildWithMap(c, map);
      return;
    }
    if (changed) Rebuild(c);
    return;
  }
  // Poses and the shape map follow from transforms up the tree: while none of them was
  // written since the last look, neither can have changed.
  const uint64_t chain = t.ChainStamp();
  if (chain > c.lookStamp_) {
    c.lookStamp_ = Transform::CurrentStamp();
    if (c.rigidbody_ == nullptr && chain > c.poseStamp_) {
      c.poseStamp_ = Transform::CurrentStamp();
      Vector3 p = t.parent() == nullptr ? t.localPosition() : t.position();
      float r = t.parent() == nullptr ? t.localRotation() : t.rotation();
      if (!(p.xy() == c.syncedPosition_) || r != c.syncedRotation_) {
        c.ownBody_->SetTransform(b2Vec2(p.x, p.y), r * Mathf::Deg2Rad);
        NoteChange(c);
        // Moving ground must not leave sleeping bodies hanging in the air.
        for (b2ContactEdge* e = c.ownBody_->GetContactList(); e != nullptr; e = e->next)
          e->other->SetAwake(true);
        c.syncedPosition_ = p.xy();
        c.syncedRotation_ = r;
      }
    }
    if (!changed && MapStamp(c) > c.mapStamp_) {
      c.mapStamp_ = Transform::CurrentStamp();
      float map[6];
      if (!ComputeMap(c, map)) {
        Attach(c);
        return;
      }
      if (!std::equal(map, map + 6, c.builtMap_)) {
        RebuildWithMap(c, map);
        return;
      }
    }
  }
  if (changed) Rebuild(c);
}
