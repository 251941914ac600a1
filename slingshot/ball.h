// Ball: the character the player shoots. This holds the character's state and scene
// references that the gameplay manager loads and resets; aiming, launch, flight and the
// abilities come with the slingshot subsystem.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

class Button;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
struct FondosSo;

class Ball : public Component {
 public:
  float radio = 2.5f;  // grab radius, world units
  float force = 0;     // launch speed of the last drag event, world units per second
  Vector2 direction;   // pointer minus anchorPos at the last drag event
  Vector2 ballPos;     // the character's (x, y), recorded every frame
  Vector2 anchorPos;   // rest point of the slingshot
  TrailRenderer* trailRenderer = nullptr;         // taken from this object at creation
  SpriteRenderer* spriteRenderer = nullptr;       // taken from this object at creation
  bool isPickable = false;                        // may be dragged
  bool activableHabilidad = false;                // the in-flight ability may be triggered
  Rigidbody2D* rb = nullptr;                      // taken from this object at creation
  GameObject* cuero = nullptr;                    // leather pouch shown while the band is stretched
  ParticleSystem* particulasRastreo = nullptr;    // flight trail particles
  ParticleSystem* particulaHabilidad2 = nullptr;  // effect of the enlarged character
  ParticleSystem* particulasPlumas = nullptr;     // flight puff particles
  int32_t tipoDeHabilidad = 0;                    // character kind 0..5 (0: no ability)
  const FondosSo* explosiones = nullptr;          // frames of the ability-5 explosion
  Button* botonHabilidad = nullptr;               // on-screen ability button
  int32_t personaje = 0;                          // entry of the level queue (CambioSprite)

  void Awake() override;
  void Update() override;
  // Deactivates the objects of the three particle systems and clears their particles.
  void LimpiarParticulas();
  void DescribeFields(FieldWriter& out) const override;
};
