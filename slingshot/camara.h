// Camara: the gameplay camera. It opens each attempt with a short zoom on the level, follows
// the flying character and lets the player pan by dragging and zoom by pinching or with the
// scroll wheel, always inside horizontal limits from the slingshot to the level's home point,
// at a fixed height (y -0.7, z -10); while a character waits in the slingshot the view reaches
// toward the structure as far as the slingshot allows. Two flags drive it: activador (follow
// pelota) and activador2 (the player may pan and zoom), read by anyone and written only by the
// camera, through FollowProjectile and AllowPlayerControl from outside; input counts only at
// time scale exactly 1 and, for presses and pinches, only inside the world view
// (Screen::InView).
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/timing/timed_sequence.h"

class Camera;
class GameObject;
class Transform;
struct ContenedorTipoBloques;

class Camara : public Component {
 public:
  ObjectHandle pelota;        // the character to follow (empty: none)
  float currentVelocity = 0;  // follow smoothing state; from rest at every Resetear
  bool activador = false;     // follow pelota
  bool activador2 = false;    // the player may pan and zoom
  Vector3 touchStart;         // viewport point of the press that started a pan
  Camera* mainCamera = nullptr;
  static Camara* camara;
  // Size of the view before a level's own size applies (world units, half the view height).
  static constexpr float kInitialSize = 12.5f;
  const ContenedorTipoBloques* niveles = nullptr;

  // Registers camara, takes the camera of this object and opens the attempt.
  void Start() override;
  // Follow, then press, pinch or pan, then the wheel zoom.
  void Update() override;
  void OnDestroy() override;
  // Opening of an attempt: the follow at rest, home point and zoom 11 -> sizeCamera; control
  // after 2 s.
  void Resetear();
  // One follow step: x eased toward the followed character's x (smooth time 0.5 s), then the
  // position clamp.
  void SmoothCamera(const Transform& followed);
  // Follow of `pelota` on or off (activador).
  void FollowProjectile(bool on) { activador = on; }
  // The player's pan and zoom on or off (activador2).
  void AllowPlayerControl(bool on) { activador2 = on; }
  // Zooms in by increment (orthographic size down), within 12..16.
  void Zooom(float increment);
  // Opening wait: 2 s, then follow and control on and the character bar in.
  Sequence CamaraEmpezar();
  // Back to the home point in 1 s, follow and control off.
  void CamaraPosicionFinal();
  // Back to the home point in 1.5 s, follow and control off.
  void VolverCamaraInicio();
  void DescribeFields(FieldWriter& out) const override;

 private:
  // (camaraInicial.x + 5, -0.7, -10) of the current level.
  Vector3 Home() const;
  // One follow step of `followed`: a character in the slingshot is aimed from the widest view
  // toward the home point that still shows it; a launched one is followed (SmoothCamera), the
  // view waiting while it comes in from the left.
  void Follow(GameObject& followed);
  // One follow step toward world x `targetX`, then the position clamp.
  void SmoothToward(float targetX);
  // x into [slingshot x - 7 + (size * 1.5 - 12), home x] (lower bound first), fixed y and z.
  Vector3 Clamp(Vector3 position) const;
  Vector3 Viewport() const;  // the pointer in viewport coordinates (0..1 across the view)
  // Exactly two touches, both inside the world view.
  static bool PinchInView();
  bool pressInView_ = false;  // the primary press held (or last made) began in the world view
};
