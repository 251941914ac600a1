// Enemy: a target of the level. Pooled by ObjectPool, placed under the enemies container and
// brought in with AnimacionEntrada; dies on the first contact faster than 1.5 units per second
// or on the first tank blast, leaves the container and reports its death to the manager, which
// counts its points and looks for the win.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/timing/timed_sequence.h"

class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
struct SpriteEnemigos;

class Enemy : public Component {
 public:
  // Fields in their authored order.
  Rigidbody2D* rb = nullptr;  // looked up at creation
  SpriteRenderer* spriteRenderer = nullptr;
  CircleCollider2D* circleCollider = nullptr;
  BoxCollider2D* boxCollider = nullptr;
  int32_t tipoDeSprite = 0;              // index into AudiosSo::contenedorTipoEnemigos
  GameObject* textoFlotantes = nullptr;  // floating score text, a child while idle

  // Creation: fetches the body, renderer and both colliders of its own object.
  void Awake() override;

  // Entrance: asleep, world rotation set to the kind's rotacionZ, kinematic, the kind's
  // colliders and sprite, 1 s move to `posicion` (world units), kinematic flag `isKinematic`
  // 1.5 s later. An out-of-range kind is an authoring error that stops the entrance.
  void AnimacionEntrada(Vector3 posicion, bool isKinematic, int32_t tipoDeEnemigo);
  // Exit: components off, text shrunk over 0.5 s (stays active) and re-attached, 1 s hold.
  void AnimacionSalida();

  // Enables exactly the colliders of the current kind and sets the box size and the circle's
  // radius.
  void TipoDeColider();
  // Waits 1.5 s of scaled time, then sets the kinematic flag.
  Sequence DesactivarIsKinematic(bool isKinematic);
  // Both colliders off, kinematic body.
  void DesactivarComponentes();
  // The death: asleep, sprite and colliders off, floating text, death sound, leaves the
  // enemies container, enemy points, win check.
  void Enemigo();
  // Pops the floating score text at the enemy (0.6 s forth and back); the enemy is
  // deactivated 2 s later.
  void TextosFlotantes();
  // Waits 2 s of scaled time, then deactivates target.
  Sequence DesactivarObjectos(ObjectHandle target);
  // Re-attaches the floating score text at the enemy's position, unrotated.
  void Parent();

  // Contact faster than 1.5 units per second kills.
  void OnCollisionEnter2D(const Collision2D& collision) override;
  // Blast zones ("ExplosionTanque") kill.
  void OnTriggerEnter2D(Collider2D& other) override;
  // The contact test itself, on the squared relative speed (units^2 / s^2).
  void ReaccionContacto(float velocidadCuadrada);

  void DescribeFields(FieldWriter& out) const override;

 private:
  const SpriteEnemigos* Tipo(int32_t index) const;
};
