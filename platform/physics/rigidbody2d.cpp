// Rigidbody2D: a Box2D body that follows the component's state; values are kept in the
// component while the body is out of the world.
#include "platform/physics/rigidbody2d.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"

namespace {
b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

// Does nothing once the body exists, so callers may call it freely. The kept values go in through
// the definition; later setters write to the body directly.
void Rigidbody2D::EnsureBody() {
  if (body_ != nullptr) return;
  Vector3 p = transform().position();
  float r = transform().rotation();
  b2BodyDef def;
  def.type = kinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.position.Set(p.x, p.y);
  def.angle = r * Mathf::Deg2Rad;
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  // A body made while the object is inactive starts outside the simulation; OnEnable switches it
  // on.
  def.enabled = isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = PhysicsWorld::Get().world().CreateBody(&def);
  syncedPosition_ = p.xy();
  syncedRotation_ = r;
  ApplyMass();
}

// A set mass replaces the one Box2D works out from the shapes, with the rotational inertia scaled
// by the same ratio and the centre of mass left alone. If the shapes give mass 2 and inertia 3, a
// set mass of 10 makes the ratio 5 and the inertia 15. With no set mass the result of
// ResetMassData stands.
void Rigidbody2D::ApplyMass() {
  if (body_ == nullptr || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  if (mass_ <= 0) return;
  b2MassData md;
  body_->GetMassData(&md);
  float ratio = md.mass > 0 ? mass_ / md.mass : 1.0f;
  md.mass = mass_;
  md.I *= ratio;
  body_->SetMassData(&md);
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld& w = PhysicsWorld::Get();
  EnsureBody();
  // Back where the transform is now, whatever happened while it was away.
  Vector3 p = transform().position();
  float r = transform().rotation();
  // EnsureBody leaves an existing body where it was, so the pose is set here, before SetEnabled
  // puts its shapes into the broadphase at that pose.
  body_->SetTransform(b2Vec2(p.x, p.y), r * Mathf::Deg2Rad);
  syncedPosition_ = p.xy();
  syncedRotation_ = r;
  body_->SetEnabled(true);
  body_->SetAwake(true);
  w.AddBody(*this);
  w.ClaimColliders(*this);
}

// The body is switched off, not destroyed, so it keeps its velocity until OnEnable.
void Rigidbody2D::OnDisable() {
  if (body_ != nullptr) body_->SetEnabled(false);
  PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.RemoveBody(*this);
  if (body_ == nullptr) return;
  // Must come before DestroyBody, which frees the fixtures the colliders still point to.
  w.ReleaseColliders(*this);
  {
    // The reference points into the body, so the velocity is copied out while the body exists;
    // velocity() answers from the copy afterwards.
    const b2Vec2& v = body_->GetLinearVelocity();
    velocity_ = {v.x, v.y};
  }
  w.world().DestroyBody(body_);
  body_ = nullptr;
}

// While there is a body its own value counts: forces and contacts change it without touching
// velocity_.
Vector2 Rigidbody2D::velocity() const {
  if (body_ == nullptr) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_ != nullptr) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  if (body_ == nullptr) return angularVelocity_;
  return body_->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D would still turn a fixed-rotation body by a set angular velocity.
  if (freezeRotation_) degreesPerSecond = 0;
  angularVelocity_ = degreesPerSecond;
  if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

float Rigidbody2D::mass() const {
  if (mass_ > 0) return mass_;
  if (body_ == nullptr) return 1.0f;
  if (body_->GetType() == b2_dynamicBody) return body_->GetMass();
  // Kinematic bodies have no mass in Box2D; report what the shapes would give.
  float m = 0;
  // Sums density times area over the shapes: areas 2 and 3 at density 1 give 5. No shapes give 1.
  for (const b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    b2MassData md;
    f->GetMassData(&md);
    m += md.mass;
  }
  return m > 0 ? m : 1.0f;
}

void Rigidbody2D::SetMass(float kilograms) {
  // Written this way round, the test turns away NaN as well as zero and negatives, so mass_ > 0
  // keeps meaning that a mass was set.
  if (!(kilograms > 0)) return;
  mass_ = kilograms;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ != nullptr) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (body_ == nullptr) return;
  // SetType keeps the pose; a pending transform move still reaches the body before the step.
  body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
  PhysicsWorld::Get().NoteChange(*this);
  // SetType recomputes the mass from the shapes, so a set mass is put back. For a body just made
  // kinematic this returns at once.
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_ == nullptr) return;
  body_->SetFixedRotation(freeze);
  // SetFixedRotation also resets the mass data when the flag changes.
  ApplyMass();
}

void Rigidbody2D::Sleep() {
  velocity_ = {};
  angularVelocity_ = 0;
  if (body_ != nullptr) body_->SetAwake(false);  // zeroes velocity and forces
}

void Rigidbody2D::WakeUp() {
  if (body_ != nullptr) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
  return body_ != nullptr && !body_->IsAwake();
}

// Without a body the push is dropped, not kept for later. An impulse changes the velocity at once
// (4 on mass 2 adds 2); a force acts over the next step.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (body_ == nullptr) return;
  if (mode == ForceMode2D::kImpulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

Vector2 Rigidbody2D::position() const {
  if (body_ == nullptr) return transform().position().xy();
  const b2Vec2& p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 world) {
  Transform& t = transform();
  t.SetPosition({world.x, world.y, t.position().z});
  if (body_ == nullptr) return;
  body_->SetTransform(ToB2(world), body_->GetAngle());
  // SetTransform does not wake a sleeping body.
  body_->SetAwake(true);
  PhysicsWorld::Get().NoteChange(*this);
  // Only the position is recorded as synced. A rotation written to the transform but not yet
  // passed to the body stays pending.
  syncedPosition_ = t.position().xy();
}

// Box2D does not wrap its angle: after one and a half turns this gives about 540.
float Rigidbody2D::rotation() const {
  if (body_ == nullptr) return transform().rotation();
  return body_->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  t.SetRotation(degrees);
  if (body_ == nullptr) return;
  body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
  body_->SetAwake(true);
  PhysicsWorld::Get().NoteChange(*this);
  syncedRotation_ = t.rotation();
}

void Rigidbody2D::DescribeFields(FieldWriter& out) const {
  out.Vec2("velocity", velocity());
  out.Float("angularVelocity", angularVelocity());
  out.Float("mass", mass());
  out.Float("gravityScale", gravityScale_);
  out.Bool("isKinematic", kinematic_);
  out.Bool("freezeRotation", freezeRotation_);
  out.Bool("sleeping", IsSleeping());
}
