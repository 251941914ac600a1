// Camara: the gameplay camera. It opens each attempt with a short zoom on the level, follows
// the flying character and keeps inside horizontal limits from the slingshot to the level's
// home point, at a fixed height. Pointer panning and pinching come with the slingshot work;
// this covers the opening, the follow and the wheel zoom.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/timed_sequence.h"

class Camera;
class Transform;
struct ContenedorTipoBloques;

class Camara : public Component {
 public:
  Transform* pelota = nullptr;  // the character to follow
  float currentVelocity = 0;    // follow smoothing state, never reset
  bool activador = false;       // follow pelota
  bool activador2 = false;      // the player may pan and zoom
  Vector3 touchStart;           // viewport point of the press that started a pan
  Camera* mainCamera = nullptr;
  static Camara* camara;
  const ContenedorTipoBloques* niveles = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Opening of an attempt: home point and zoom 11 -> sizeCamera; control after 2 s.
  void Resetear();
  void SmoothCamera();
  // Zooms in by increment (orthographic size down), within 12..16.
  void Zooom(float increment);
  Sequence CamaraEmpezar();
  // Back to the home point in 1 s, follow and control off.
  void CamaraPosicionFinal();
  // Back to the home point in 1.5 s, follow and control off.
  void VolverCamaraInicio();
  void DescribeFields(FieldWriter& out) const override;

 private:
  Vector3 Home() const;
  Vector3 Clamp(Vector3 position) const;
};
