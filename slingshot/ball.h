// Ball: the character the player shoots, from the slingshot to its retirement. While loaded it
// follows the pointer inside a grab radius, computes its launch speed from the squared pull and
// shows the band, the pouch and (with the trajectory power-up) a dotted preview; on release it
// launches itself as a physics body or slides back to the anchor. In flight a timed sequence
// switches its looks and effects on, brings the character bar back and retires it; contacts,
// the world-bound zones and the one-shot ability complete its life.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/timing/timed_sequence.h"
#include "platform/timing/tween.h"

class Button;
class CircleCollider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
struct FondosSo;

class Ball : public Component {
 public:
  // Grab radius of a normal pull, world units: the character stops there.
  static constexpr float kGrabRadius = 2.5f;
  // Launch speed of a pull outside the downward sector, world units per second: 5 at the
  // anchor, maxPotencia at the grab radius, linear in pull2 (squared pull, world units^2).
  static float LaunchSpeed(float pull2, float maxPotencia);

  float radio = kGrabRadius;  // grab radius, world units (2.5, or 0.7 after a pull straight down)
  float force = 0;            // launch speed of the last drag event, world units per second
  Vector2 direction;          // pointer minus anchorPos at the last drag event, before clamping
  Vector2 ballPos;            // the character's (x, y), recorded every frame
  Vector2 anchorPos;          // rest point of the slingshot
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
  // Records ballPos.
  void Update() override;

  // --- Aim and launch ----------------------------------------------------------------------
  // A press began on the character: no drag of it has been taken yet.
  void OnMouseDown() override;
  // Every held frame of a press that began on the character: follow the pointer inside the
  // grab radius, compute force, band, pouch, preview. Only while pickable and at time scale 1.
  void OnMouseDrag() override;
  // Release: launch with force > 8.5 (world units per second) at time scale 1, otherwise
  // slide back to the anchor over 0.2 s. A press that took no drag event (a tap, or a tap on a
  // widget over the character) slides back too: force is still the last grab's.
  void OnMouseUp() override;
  // Predicted world position elapsedTime1 seconds after a launch made now (gravity only).
  Vector2 calculatePosition(float elapsedTime1) const;
  // End of the slide back: grabbable again, band off, camera control on, bar back in.
  void Regreso();

  // --- Flight and end of shot --------------------------------------------------------------
  // The flight: 0.15 s camera and look 2, 0.65 s look 3, 1.65 s bar back, 11.65 s retirement.
  Sequence DespuesDeLanzar();
  // Flight start: ability allowed, look 2, burst, flight particles, resting band, button.
  void ActivarCamara();
  // Any solid contact: look 4, trail and particles off, ability lost (kind 5 keeps it), and a
  // burst above a relative speed of 9 world units per second.
  void OnCollisionEnter2D(const Collision2D& collision) override;
  // "Limites" freezes the character where it is; "SonidoElastic" plays the band sound while
  // it can still be aimed.
  void OnTriggerEnter2D(Collider2D& other) override;
  // Retires the character: button away, burst, body, trail, collider and sprite off, object
  // inactive.
  void DesactivarPelota();
  // Deactivates the objects of the three particle systems and clears their particles.
  void LimpiarParticulas();

  // --- Ability -----------------------------------------------------------------------------
  // The ability of the character's kind, once per flight (pressed from botonHabilidad).
  void Habilidades();
  // 0.5 s after an ability the player may pan and zoom again.
  Sequence ActivarCamaraTouch();

  void DescribeFields(FieldWriter& out) const override;

 private:
  // Hides the preview: the 28 dots of the ring at 0, step, ..., 27 * step seconds of predicted
  // flight.
  void HidePreview(float step);
  // A particle burst at the character with the look of its kind.
  void Burst();
  // Shows sprite `look` of the character's look.
  void ShowLook(int32_t look);
  // Stops the particle systems that a contact, a zone or the retirement ends.
  void StopParticles(bool trail);
  // Ends this character's part of the last-shot trace (first contact, bounds, retirement).
  void EndTrace();
  void AbilityPowerBurst();
  void AbilityFragment();
  void AbilityTriple();
  void AbilitySpin();
  void AbilityBlast();

  CircleCollider2D* circle_ = nullptr;  // the grab area, then the solid body's shape
  bool dragged_ = false;                // the press now held has moved the character
  TweenHandle hudTween_;                // the bar slide started by the last drag event
};
