// Bloques: one block of a level's structure. Pooled by ObjectPool: brought in with
// AnimacionEntrada, taken out with AnimacionSalida. Its kind (looks, colliders, sounds, break
// speed, blast resistance, debris sprite) is read from the configuration asset the level manager
// lends (play_reports). Breaks on one contact faster than the kind's break speed or on a tank
// blast; a slower contact above 1.5 units per second only damages its look.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/timing/timed_sequence.h"

class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class ParticleSystem;
class PolygonCollider2D;
class Rigidbody2D;
class SpriteRenderer;
struct FondosSo;
struct SpritesSo;

class Bloques : public Component {
 public:
  // Fields in their authored order.
  ParticleSystem* particula = nullptr;       // debris, on a child object inactive until the break
  GameObject* textoFlotantes = nullptr;      // floating score text, a child while idle
  SpriteRenderer* spriteRenderer = nullptr;  // looked up at creation
  Rigidbody2D* rb = nullptr;
  PolygonCollider2D* polygonCollider = nullptr;
  CircleCollider2D* circleCollider = nullptr;
  BoxCollider2D* boxCollider = nullptr;
  int32_t tipoDeSprite = 0;                       // index into AudiosSo::contenedorTipoBloques
  const FondosSo* spritesDeParticulas = nullptr;  // debris sprites, by SpritesSo::spriteParticula

  // Creation: fetches the renderer, body and the three colliders of its own object.
  void Awake() override;

  // Entrance: kinematic and asleep, kind tipoDeBloque's colliders and base sprite, local scale
  // `size`, 1 s move to `posicion` (world units) and turn to rotacionZ (degrees, shorter way),
  // kinematic flag `isKinematic` 2 s later, rotation frozen when congelarRotacion. An
  // out-of-range kind is an authoring error that stops the entrance.
  void AnimacionEntrada(Vector3 posicion, float rotacionZ, Vector3 size, bool isKinematic,
                        int32_t tipoDeBloque, bool congelarRotacion);
  // Exit: components off, text hidden and shrunk over 0.5 s and re-attached, debris cleared
  // and off, 1.3 s hold-position tween.
  void AnimacionSalida();

  // Enables exactly the colliders of the current kind and sets the box size, and gives the
  // colliders and body the kind's friction, bounciness and gravity scale (block_motion.h).
  void TipoDeColider();
  // Waits 2 s of scaled time, then sets the kinematic flag.
  Sequence DesactivarIsKinematic(bool isKinematic);
  // Kinematic body, all three colliders off.
  void DesactivarComponentes();
  // The break: sprite off, components off, asleep, break sound (at volumen, 0..1), block
  // points, floating text and debris.
  void BloquesExplosion(float volumen = 1.0f);
  // Pops the floating score text at the block (1 s forth and back) and starts the debris; the
  // block is deactivated 1.5 s later.
  void TextosFlotantes();
  // Waits 1.5 s of scaled time, then deactivates target.
  Sequence DesactivarObjectos(ObjectHandle target);
  // Re-attaches the floating score text at the block's position, unrotated.
  void Parent();

  // Contact: breaks above the kind's break speed, damages above 1.5 units per second. The
  // sound's volume follows the speed (contact_volume), and a block sounds at most one impact
  // per contact_volume::kImpactSpacingSeconds.
  void OnCollisionEnter2D(const Collision2D& collision) override;
  // Blast zones ("ExplosionTanque") break the block unless its kind resists blasts.
  void OnTriggerEnter2D(Collider2D& other) override;
  // The contact test itself, on the squared relative speed (units^2 / s^2).
  void ReaccionContacto(float velocidadCuadrada);

  void DescribeFields(FieldWriter& out) const override;

 private:
  // The current kind's look, or nullptr after logging an authoring error.
  const SpritesSo* Tipo() const;

  double ultimoImpacto_ = -1e9;  // Time::unscaledTime of the last impact sound
};
