// ExplosionHabilidad2: the fragment thrown by ability 2. A pooled object (effect pool key 1)
// with a rigid body, a circle collider and a sprite renderer: it flies as a small solid body,
// explodes at its first contact (explosion frames, a growing trigger, the explosion sound) and
// is deactivated 1.2 s after its throw, whether it hit something or not.
#pragma once

#include "platform/scene/component.h"
#include "platform/timing/timed_sequence.h"

class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
struct FondosSo;

class ExplosionHabilidad2 : public Component {
 public:
  // Fields in their authored order.
  const FondosSo* explosion = nullptr;       // frames, frame time and resting sprite
  SpriteRenderer* spriteRenderer = nullptr;  // taken from this object at creation

  // Creation: takes the sprite renderer (and body and circle) of its own object.
  void Awake() override;

  // Prepares a throw: resting sprite, solid non-kinematic body, circle radius 0.3, scale
  // (1.5, 1.5, 1), no rotation, and starts the 1.2 s end-of-life sequence. What was left of an
  // earlier throw (explosion frames, growth, end-of-life wait) is cancelled first.
  void ResetearValores();
  // Waits 1.2 s of scaled time, then deactivates the fragment.
  Sequence FinDeVida();

  // The explosion, once per throw: frames, body asleep and kinematic, trigger of radius 1
  // growing to scale (3, 3, 0.7) over 1.5 s, no rotation, explosion sound 9.
  void OnCollisionEnter2D(const Collision2D& collision) override;

  void DescribeFields(FieldWriter& out) const override;

 private:
  Rigidbody2D* rb_ = nullptr;
  CircleCollider2D* circle_ = nullptr;
};
