// PhysicsWorld: the step, body/transform syncing, the dispatch of contact and trigger calls
// (collider changes and shape building are in collider_changes.cpp, trigger overlaps in
// trigger_search.cpp).
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/game_object.h"

Vector2 Physics2D::gravity{0.0f, -9.81f};
void (*Physics2D::afterContactCalls)() = nullptr;

namespace {
// Registered once at start-up, so every run steps physics without a set-up call.
struct Registrar {
  Registrar() { Engine::AddSystem(&PhysicsWorld::Get()); }
} g_registrar;

Vector2 ToVector(const b2Vec2& v) {
  return {v.x, v.y};
}

// Sends a call to the enabled components of an active object; indexing because a handler may
// add components.
template <class Fn>
void SendTo(GameObject& object, Fn&& fn) {
  if (!object.activeInHierarchy()) return;
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->enabled()) fn(*c);
  }
}

// The collider's object and, when different, its body's object.
template <class Fn>
void SendToColliderAndBody(Collider2D& collider, Fn&& fn) {
  GameObject& own = collider.gameObject();
  Rigidbody2D* rb = collider.attachedRigidbody();
  SendTo(own, fn);
  if (rb != nullptr && &rb->gameObject() != &own) SendTo(rb->gameObject(), fn);
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld instance;
  return instance;
}

b2World& PhysicsWorld::world() {
  if (!world_) {
    world_ = std::make_unique<b2World>(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
    world_->SetContactListener(this);
    contactEvents_.reserve(256);
    triggerPairs_.reserve(64);
    newTriggerPairs_.reserve(64);
    triggerEvents_.reserve(64);
    touchCounts_.reserve(64);
    scratchColliders_.reserve(16);
    goneSerials_.reserve(64);
    markedColliders_.resize(256);
    unmarkedTriggers_.resize(256);
  }
  return *world_;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddBody(Rigidbody2D& body) {
  NoteChange(body);
  if (body.index_ >= 0) return;
  body.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  NoteChange(body);
  if (body.index_ < 0) return;
  Rigidbody2D* last = bodies_.back();
  bodies_[static_cast<size_t>(body.index_)] = last;
  last->index_ = body.index_;
  bodies_.pop_back();
  body.index_ = -1;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  NoteChange(collider);
  // Out of the list, it can no longer be found marked: its pairs go by its serial.
  if (collider.serial_ != 0) goneSerials_.push_back(collider.serial_);
  DestroyFixtures(collider);
  if (collider.index_ < 0) return;
  Collider2D* last = colliders_.back();
  colliders_[static_cast<size_t>(collider.index_)] = last;
  last->index_ = collider.index_;
  colliders_.pop_back();
  collider.index_ = -1;
}

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& collider) const {
  for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
    Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>();
    if (rb != nullptr && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

void PhysicsWorld::Attach(Collider2D& collider) {
  NoteChange(collider);
  b2World& w = world();
  if (collider.serial_ == 0) collider.serial_ = nextSerial_++;
  if (collider.index_ < 0) {
    collider.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
  }
  DestroyFixtures(collider);
  Rigidbody2D* rb = FindBody(collider);
  collider.rigidbody_ = rb;
  collider.onBodyObject_ = rb != nullptr && &rb->transform() == &collider.transform();
  collider.poseStamp_ = collider.mapStamp_ = collider.lookStamp_ = 0;  // compare afresh
  collider.cachedParent_ = collider.transform().parent();
  if (rb != nullptr) {
    rb->EnsureBody();
    collider.body_ = rb->body_;
    if (collider.ownBody_ != nullptr) {
      w.DestroyBody(collider.ownBody_);
      collider.ownBody_ = nullptr;
    }
  } else {
    Vector3 p = collider.transform().position();
    float r = collider.transform().rotation();
    if (collider.ownBody_ == nullptr) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(p.x, p.y);
      def.angle = r * Mathf::Deg2Rad;
      collider.ownBody_ = w.CreateBody(&def);
    } else {
      collider.ownBody_->SetTransform(b2Vec2(p.x, p.y), r * Mathf::Deg2Rad);
    }
    collider.syncedPosition_ = p.xy();
    collider.syncedRotation_ = r;
    collider.body_ = collider.ownBody_;
  }
  Rebuild(collider);
}

void PhysicsWorld::DestroyFixtures(Collider2D& collider) {
  if (collider.fixtures_.empty()) return;
  NoteChange(collider);
  if (collider.body_ != nullptr && world_) {
    for (b2Fixture* f : collider.fixtures_) collider.body_->DestroyFixture(f);
  }
  collider.fixtures_.clear();
  collider.built_ = false;
  collider.sameBitsUnchanged_ = false;
  if (collider.rigidbody_ != nullptr && collider.rigidbody_->body_ != nullptr)
    collider.rigidbody_->ApplyMass();
}

void PhysicsWorld::ClaimColliders(Rigidbody2D& body) {
  scratchColliders_.clear();
  body.gameObject().GetComponentsInChildren<Collider2D>(scratchColliders_);
  for (Collider2D* c : scratchColliders_) {
    if (c->index_ < 0 || c->rigidbody_ == &body) continue;
    if (FindBody(*c) == &body) Attach(*c);
  }
}

void PhysicsWorld::ReleaseColliders(Rigidbody2D& body) {
  for (Collider2D* c : colliders_) {
    if (c->rigidbody_ != &body) continue;
    DestroyFixtures(*c);
    c->rigidbody_ = nullptr;
    c->onBodyObject_ = false;
    c->body_ = nullptr;  // attached again before the next step
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::SyncBodiesIn() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (body == nullptr) continue;
    const Transform& t = rb->transform();
    // Not written by code since the last look (or the write-back): still where it was.
    if (t.ChainStamp() > rb->syncStamp_) {
      rb->syncStamp_ = Transform::CurrentStamp();
      // Roots (most bodies) read their pose without walking the tree.
      Vector3 p = t.parent() == nullptr ? t.localPosition() : t.position();
      float r = t.parent() == nullptr ? t.localRotation() : t.rotation();
      if (!(p.xy() == rb->syncedPosition_) || r != rb->syncedRotation_) {
        body->SetTransform(b2Vec2(p.x, p.y), r * Mathf::Deg2Rad);
        body->SetAwake(true);
        rb->syncedPosition_ = p.xy();
        rb->syncedRotation_ = r;
      }
    }
    // Only awake bodies move in a step (one put to sleep in it may still have moved).
    if (body->IsAwake() && body->IsEnabled()) NoteChange(*rb);
  }
}

void PhysicsWorld::WriteBodiesBack() {
  Transform::ParentPose& pool = writeBackParent_;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (body == nullptr || !body->IsAwake() || !body->IsEnabled()) continue;
    const b2Vec2& p = body->GetPosition();
    // Keep what the transform reads back, so rounding through a parent is not a move.
    rb->transform().SetWorldPose2D({p.x, p.y}, body->GetAngle() * Mathf::Rad2Deg,
                                   rb->syncedPosition_, rb->syncedRotation_, pool);
    rb->syncStamp_ = Transform::CurrentStamp();
    NoteChange(*rb);  // woken in the step, it moved in it
  }
}

void PhysicsWorld::Dispatch() {
  dispatching_ = true;
  // Handlers may disable colliders or deactivate objects: a collider switched off by an
  // earlier call of this step gets no further calls (a block breaks once).
  for (size_t i = 0; i < contactEvents_.size(); ++i) {
    ContactEvent e = contactEvents_[i];
    if (e.a->isActiveAndEnabled()) {
      Collision2D col{e.b, &e.b->gameObject(), e.b->attachedRigidbody(),
                      e.a, e.relativeVelocity, e.point};
      SendToColliderAndBody(*e.a, [&](Component& c) { c.OnCollisionEnter2D(col); });
    }
    if (e.b->isActiveAndEnabled()) {
      Collision2D col{e.a, &e.a->gameObject(),  e.a->attachedRigidbody(),
                      e.b, -e.relativeVelocity, e.point};
      SendToColliderAndBody(*e.b, [&](Component& c) { c.OnCollisionEnter2D(col); });
    }
  }
  contactEvents_.clear();
  for (size_t i = 0; i < triggerEvents_.size(); ++i) {
    TriggerPair e = triggerEvents_[i];
    if (e.a->isActiveAndEnabled())
      SendToColliderAndBody(*e.a, [&](Component& c) { c.OnTriggerEnter2D(*e.b); });
    if (e.b->isActiveAndEnabled())
      SendToColliderAndBody(*e.b, [&](Component& c) { c.OnTriggerEnter2D(*e.a); });
  }
  triggerEvents_.clear();
  dispatching_ = false;
  if (Physics2D::afterContactCalls) Physics2D::afterContactCalls();
}

void PhysicsWorld::FixedStep(float dt) {
  if (!world_) return;
  PrepareColliders();
  SyncBodiesIn();
  world_->SetGravity(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
  world_->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  WriteBodiesBack();
  FindTriggerPairs();
  Dispatch();
}

void PhysicsWorld::Reset() {
  // Engine::Reset destroys every object first, so no component still points into the world.
  for (Rigidbody2D* rb : bodies_) rb->index_ = -1;
  for (Collider2D* c : colliders_) c->index_ = -1;
  bodies_.clear();
  colliders_.clear();
  contactEvents_.clear();
  triggerPairs_.clear();
  triggerEvents_.clear();
  dispatching_ = false;
  touchCounts_.clear();
  touchingAtRenewal_.clear();
  renewals_ = 0;
  goneSerials_.clear();
  marked_ = false;
  marks_ = 0;
  searchAll_ = true;
  writeBackParent_ = Transform::ParentPose();
  world_.reset();
  Physics2D::gravity = {0.0f, -9.81f};
}

// ---------------------------------------------------------------------------------------------
// Contacts

int PhysicsWorld::ChangeTouchCount(const Collider2D& a, const Collider2D& b, int delta) {
  uint64_t lo = std::min(a.serial_, b.serial_), hi = std::max(a.serial_, b.serial_);
  for (size_t i = 0; i < touchCounts_.size(); ++i) {
    TouchCount& t = touchCounts_[i];
    if (t.lo != lo || t.hi != hi) continue;
    int before = t.count;
    t.count += delta;
    if (t.count <= 0) {
      t = touchCounts_.back();
      touchCounts_.pop_back();
    }
    return before;
  }
  if (delta > 0) touchCounts_.push_back({lo, hi, delta});
  return 0;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (a == nullptr || b == nullptr || fa->IsSensor() || fb->IsSensor()) return;
  if ((a->multiFixture_ || b->multiFixture_) && ChangeTouchCount(*a, *b, +1) > 0) return;
  // Made anew by a renewal, the pair never stopped touching.
  if (TouchedAtRenewal(*a, *b)) return;
  // Called before the solver touches this contact: the velocities are the approach ones.
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int n = contact->GetManifold()->pointCount;
  b2Vec2 point(0, 0);
  for (int i = 0; i < n; ++i) point += wm.points[i];
  if (n > 0)
    point *= 1.0f / static_cast<float>(n);
  else
    point = 0.5f * (fa->GetBody()->GetWorldCenter() + fb->GetBody()->GetWorldCenter());
  b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
  b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
  contactEvents_.push_back({a, b, ToVector(vb - va), ToVector(point)});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr) return;
  if (a->multiFixture_ || b->multiFixture_) ChangeTouchCount(*a, *b, -1);
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {
class PointQuery final : public b2QueryCallback {
 public:
  explicit PointQuery(b2Vec2 p) : p_(p) {}
  bool ReportFixture(b2Fixture* f) override {
    if (!f->TestPoint(p_)) return true;
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (c == nullptr || !c->isActiveAndEnabled()) return true;
    if (best_ == nullptr || Better(*c, *best_)) best_ = c;
    return true;
  }
  Collider2D* best() const { return best_; }

 private:
  // Deterministic pick among overlapping shapes: nearest the camera (smallest z), then one on a
  // rigid body before fixed scenery, then the oldest.
  static bool Better(Collider2D& c, Collider2D& best) {
    float zc = c.transform().position().z, zb = best.transform().position().z;
    if (zc != zb) return zc < zb;
    bool rc = c.attachedRigidbody() != nullptr, rb = best.attachedRigidbody() != nullptr;
    if (rc != rb) return rc;
    return c.gameObject().id() < best.gameObject().id();
  }
  b2Vec2 p_;
  Collider2D* best_ = nullptr;
};
}  // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vector2 p) {
  if (!world_) return nullptr;
  // Pointer hits come between steps: bring moved transforms and changed shapes in first.
  PrepareColliders();
  SyncBodiesIn();
  PointQuery query(b2Vec2(p.x, p.y));
  b2AABB box;
  box.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
  box.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
  world_->QueryAABB(&query, box);
  return query.best();
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
  return PhysicsWorld::Get().OverlapPoint(worldPoint);
}
bool Physics2D::InContactCalls() {
  return PhysicsWorld::Get().dispatching();
}

int Physics2D::BodyCount() {
  return PhysicsWorld::Get().bodyCount();
}
int Physics2D::ColliderCount() {
  return PhysicsWorld::Get().colliderCount();
}
