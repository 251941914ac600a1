// Rigidbody2D: puts its object (and the colliders on it and below it) into the simulation as
// one body. Dynamic unless kinematic; a collider with no body above it sits on a static body
// of its own. Values set while the object is inactive are kept and applied when it comes back.
#pragma once

#include "platform/core/math.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/component.h"

class b2Body;
class PhysicsWorld;

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  // Linear velocity, world units per second. Setting a non-zero value wakes the body.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Angular velocity, degrees per second (counter-clockwise positive).
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Mass in kilograms. Until SetMass is called it follows the colliders (density 1 per square
  // unit); once set it stays, whatever the colliders become. A body without shapes weighs 1.
  float mass() const;
  void SetMass(float kilograms);
  // Multiplier of world gravity for this body (1 default, 0 floats).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Kinematic bodies move only by code (velocity or transform) and are not pushed. Switching
  // keeps the body where it is.
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  // Rotation frozen: contacts and forces never turn the body.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // Stops the body: zero velocity, asleep until something touches it or code changes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }

  // Applies a force (or impulse) at the centre of mass; wakes the body.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::kForce);
  // Same as AddForce(impulse, ForceMode2D::kImpulse).
  void AddImpulse(Vector2 impulse) { AddForce(impulse, ForceMode2D::kImpulse); }

  // Body pose in world units / degrees. Writing moves the body and its transform at once.
  Vector2 position() const;
  void SetPosition(Vector2 world);
  float rotation() const;
  void SetRotation(float degrees);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void DescribeFields(FieldWriter& out) const override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  // Body handling lives with the world; these are the parts it needs.
  // Creates the Box2D body at the transform's pose if there is none yet.
  void EnsureBody();
  // Re-applies a set mass after the shapes (or the body type) changed Box2D's mass data.
  void ApplyMass();
  b2Body* body_ = nullptr;
  int index_ = -1;  // slot in the world's body list while live
  Vector2 syncedPosition_;
  float syncedRotation_ = 0;
  // Transform::CurrentStamp() when the pose was last compared or written back: the transform
  // has not moved since while its chain stamp is no newer.
  uint64_t syncStamp_ = 0;
  // The trigger search the overlaps of this body's colliders are to be looked for again in.
  uint64_t movedMark_ = 0;
  // Kept while the body is out of the world.
  Vector2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  float gravityScale_ = 1;
  float mass_ = 0;  // > 0 once set
  bool kinematic_ = false;
  bool freezeRotation_ = false;
};
