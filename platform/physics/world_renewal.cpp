// PhysicsWorld: the world made afresh (Physics2D::Renew).
//
// Box2D's results depend on the order of its lists: its bodies, each body's fixtures and
// contacts, the broadphase's proxies and the tree it keeps them in. Those orders follow from
// everything done to the world before (a fixture removed and made again takes a proxy from the
// free list and a new place in the tree), so two worlds holding the same shapes in the same
// poses can still step apart. A renewal drops the Box2D world and makes every body and shape
// again, in an order that depends only on the scene as it is.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace {
// The components of one object, in the order they were added.
template <class T>
void AppendOwn(GameObject& object, std::vector<T*>& out) {
  for (const auto& c : object.components())
    if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
}
}  // namespace

void Physics2D::Renew(std::span<GameObject* const> last) {
  PhysicsWorld::Get().Renew(last);
}

int Physics2D::RenewalCount() {
  return PhysicsWorld::Get().renewals();
}

void PhysicsWorld::GatherForRenewal(std::span<GameObject* const> last) {
  renewBodies_.clear();
  renewColliders_.clear();
  renewLast_.assign(last.begin(), last.end());
  std::sort(renewLast_.begin(), renewLast_.end());
  auto listed = [this](const GameObject& o) {
    for (const Transform* t = &o.transform(); t != nullptr; t = t->parent())
      if (std::binary_search(renewLast_.begin(), renewLast_.end(), &t->gameObject())) return true;
    return false;
  };
  // Objects marked for destruction too: they leave at the end of the frame, from the new world.
  for (const auto& owned : World::Get().objects()) {
    GameObject& o = *owned;
    if (listed(o)) continue;
    AppendOwn(o, renewBodies_);
    AppendOwn(o, renewColliders_);
  }
  for (GameObject* o : last) {
    if (o == nullptr) continue;
    o->GetComponentsInChildren(renewBodies_, /*includeInactive=*/true);
    o->GetComponentsInChildren(renewColliders_, /*includeInactive=*/true);
  }
}

void PhysicsWorld::Renew(std::span<GameObject* const> last) {
  if (!world_) return;
  GatherForRenewal(last);

  // What the new world keeps of the old one: motion and sleep, and which solid pairs touched.
  renewTouching_.clear();
  for (b2Contact* c = world_->GetContactList(); c != nullptr; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (a != nullptr && b != nullptr) renewTouching_.emplace_back(a, b);
  }
  // Live: in the simulation's lists (OnEnable has run, OnDisable not yet), as again after.
  renewAwake_.assign(renewBodies_.size(), true);
  renewSpin_.assign(renewBodies_.size(), std::numeric_limits<float>::quiet_NaN());
  renewLive_.assign(renewBodies_.size() + renewColliders_.size(), false);
  for (size_t i = 0; i < renewBodies_.size(); ++i) {
    Rigidbody2D& rb = *renewBodies_[i];
    renewLive_[i] = rb.index_ >= 0;
    if (rb.body_ == nullptr) continue;
    const b2Vec2& v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    renewSpin_[i] = rb.body_->GetAngularVelocity();  // radians: no round trip through degrees
    renewAwake_[i] = rb.body_->IsAwake();
    rb.body_ = nullptr;
  }
  for (size_t i = 0; i < renewColliders_.size(); ++i) {
    Collider2D* c = renewColliders_[i];
    renewLive_[renewBodies_.size() + i] = c->index_ >= 0;
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->onBodyObject_ = false;
    c->built_ = false;
    c->sameBitsUnchanged_ = false;
    c->keptAt_ = 0;
  }
  world_.reset();
  world();

  // Bodies first, every one (a body made later would go to the head of Box2D's list, ahead of
  // bodies made now), then the live colliders on them.
  for (Rigidbody2D* rb : bodies_) rb->index_ = -1;
  bodies_.clear();
  for (size_t i = 0; i < renewBodies_.size(); ++i) {
    Rigidbody2D& rb = *renewBodies_[i];
    rb.EnsureBody();
    if (!std::isnan(renewSpin_[i])) rb.body_->SetAngularVelocity(renewSpin_[i]);
    rb.body_->SetAwake(renewAwake_[i]);
    rb.syncStamp_ = 0;
    if (renewLive_[i]) AddBody(rb);
  }
  for (Collider2D* c : colliders_) c->index_ = -1;
  colliders_.clear();
  nextSerial_ = 1;
  for (size_t i = 0; i < renewColliders_.size(); ++i) {
    Collider2D& c = *renewColliders_[i];
    c.serial_ = nextSerial_++;
    if (renewLive_[renewBodies_.size() + i]) Attach(c);
  }

  // Overlaps found before stand, by the new serials; a whole search follows the next step. The
  // pairs of colliders gone since the last search are dropped unread (by their old serials).
  auto gone = [this](const TriggerPair& p) {
    for (uint64_t serial : goneSerials_)
      if (serial == p.lo || serial == p.hi) return true;
    return false;
  };
  std::erase_if(triggerPairs_, gone);
  for (TriggerPair& p : triggerPairs_) {
    p.lo = std::min(p.a->serial_, p.b->serial_);
    p.hi = std::max(p.a->serial_, p.b->serial_);
    if (p.a->serial_ > p.b->serial_) std::swap(p.a, p.b);
  }
  std::sort(triggerPairs_.begin(), triggerPairs_.end());
  goneSerials_.clear();
  searchAll_ = true;
  touchCounts_.clear();
  touchingAtRenewal_.clear();
  for (const auto& [a, b] : renewTouching_)
    if (a->index_ >= 0 && b->index_ >= 0)
      touchingAtRenewal_.emplace_back(std::min(a->serial_, b->serial_),
                                      std::max(a->serial_, b->serial_));
  std::sort(touchingAtRenewal_.begin(), touchingAtRenewal_.end());
  MakeContactsAtOnce();
  writeBackParent_ = Transform::ParentPose();
  Engine::RestartFixedSteps();
  ++renewals_;
}

void PhysicsWorld::MakeContactsAtOnce() {
  // Box2D brings a contact up to date only while one of its bodies is awake: a pair resting
  // asleep would find its contact new when woken, long after. So every body is woken for a step
  // of no time, which makes the contacts and finds which touch without moving anything, and
  // then goes back to its sleep. Pairs that touched before do not report; a pair that touches
  // only now (a body carried by code since the last step) reports with the next step's calls.
  for (Rigidbody2D* rb : renewBodies_) rb->body_->SetAwake(true);
  renewing_ = true;
  world_->Step(0, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  renewing_ = false;
  for (size_t i = 0; i < renewBodies_.size(); ++i) renewBodies_[i]->body_->SetAwake(renewAwake_[i]);
  touchingAtRenewal_.clear();
}

bool PhysicsWorld::TouchedAtRenewal(const Collider2D& a, const Collider2D& b) const {
  if (!renewing_ || touchingAtRenewal_.empty()) return false;
  const std::pair<uint64_t, uint64_t> key{std::min(a.serial_, b.serial_),
                                          std::max(a.serial_, b.serial_)};
  return std::binary_search(touchingAtRenewal_.begin(), touchingAtRenewal_.end(), key);
}
