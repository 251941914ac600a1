// TanqueExplosivo: an explosive tank. Pooled by ObjectPool: reset with DesactivarGameObject,
// activated and brought in with AnimacionEntrada; armed 1.5 s later. A contact faster than 1.5
// units per second or a trigger tagged "ExplosionTanque" or "Pelota2" blows it up: its blast
// zone (a trigger circle on a child tagged "ExplosionTanque") grows for 1 s and sets off what
// it covers, then the tank resets and parks itself.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/timing/timed_sequence.h"

class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
struct FondosSo;

class TanqueExplosivo : public Component {
 public:
  // Fields in their authored order.
  CircleCollider2D* collider2d = nullptr;  // blast zone, on its own (child) object
  Rigidbody2D* rb = nullptr;               // looked up at creation
  BoxCollider2D* boxCollider2D = nullptr;
  SpriteRenderer* spriteRenderer = nullptr;
  const FondosSo* spritesAnim = nullptr;  // explosion frames, resting sprite, frame time

  // Creation: fetches the body, box collider and renderer of its own object.
  void Awake() override;

  // Resting state: box off, kinematic and asleep, blast zone radius 0.2 at scale 1 and
  // inactive, tank at scale (1.2, 1.2, 1) with spriteDefault, tank object inactive.
  void DesactivarGameObject();
  // Entrance: 1 s move to `posicion` (world units), 1 s turn to rotacionZ (degrees, shorter
  // way); armed (box on, kinematic flag `isKinematic`) 1.5 s later.
  void AnimacionEntrada(Vector3 posicion, float rotacionZ, bool isKinematic);

  // Waits 1.5 s of scaled time, then enables the box collider and sets the kinematic flag.
  Sequence DesactivarIsKinematic(bool isKinematic);
  // The explosion: sound 9, blast zone on, body off, upright, explosion frames, tank grows to
  // 3x over 0.7 s, blast zone to 3x over 1 s and then DesactivarGameObject. A tank already
  // exploding ignores it.
  void Tanque();

  // Contact faster than 1.5 units per second explodes.
  void OnCollisionEnter2D(const Collision2D& collision) override;
  // Triggers tagged "ExplosionTanque" or "Pelota2" explode.
  void OnTriggerEnter2D(Collider2D& other) override;
  // The contact test itself, on the squared relative speed (units^2 / s^2).
  void ReaccionContacto(float velocidadCuadrada);

  void DescribeFields(FieldWriter& out) const override;
};
