// Camara: opening zoom, follow, pan, pinch and wheel zoom, and limits of the gameplay camera.
#include "slingshot/camara.h"

#include <algorithm>

#include "play_shared/play_state.h"

#include "content/contenedor_tipo_bloques.h"
#include "menu/level_manager.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/tween.h"
#include "platform/ui/rect_transform.h"
#include "play_shared/authored.h"
#include "play_shared/hud_layout.h"
#include "play_shared/play_reports.h"
#include "slingshot/ball.h"

// Set by Start and cleared by OnDestroy, so it is null outside that span and users such as Ball
// test it first.
Camara* Camara::camara = nullptr;

namespace {
constexpr float kHeight = -0.7f;
constexpr float kDepth = -10;
constexpr float kMinSize = 12, kMaxSize = 16;
constexpr float kSmoothTime = 0.5f;
// Zoom per pixel of change in the distance between two fingers.
constexpr float kPinchZoom = 0.05f;
// While aiming, the loaded character stays this far inside the view's left edge: a full pull
// and the hand on it.
constexpr float kAimMargin = Ball::kGrabRadius + 1;

}  // namespace

// A camaraInicial.x of 20 gives x 25; without level data x stays 5. Levels count from 1 and the
// list from 0, hence the index nivel - 1.
Vector3 Camara::Home() const {
  float x = 5;
  // Level 0 means the player is leaving for the menu (the scene goes at the end of this
  // frame): no level to read, and no authoring error either.
  if (niveles && LevelManager::nivel >= 1) {
    if (const NivelesSo* nivel =
            authored::Required(niveles->niveles, LevelManager::nivel - 1, "niveles"))
      x = nivel->camaraInicial.x + 5;
  }
  return {x, kHeight, kDepth};
}

Vector3 Camara::Clamp(Vector3 p) const {
  const float size = mainCamera ? mainCamera->orthographicSize : kMinSize;
  const GameObject* slingshot = play_reports::Slingshot().slingshot;
  const float h = slingshot ? slingshot->transform().position().x : 0;
  const float lower = h - 7 + (size * 1.5f - 12);
  const float upper = Home().x;
  if (p.x < lower) {
    p.x = lower;
  } else if (p.x > upper) {
    p.x = upper;
  }
  return {p.x, kHeight, kDepth};
}

void Camara::Start() {
  camara = this;
  // Resetear skips the zoom when mainCamera is null, so the camera has to be found first.
  mainCamera = gameObject().GetComponent<Camera>();
  Resetear();
}

void Camara::OnDestroy() {
  // If another Camara has registered since, its pointer is left alone.
  if (camara == this) camara = nullptr;
}

Vector3 Camara::Viewport() const {
  return mainCamera ? mainCamera->ScreenToViewportPoint(Input::mousePosition()) : Vector3{};
}

bool Camara::PinchInView() {
  return Input::touchCount() == 2 && Screen::InView(Input::GetTouch(0).position) &&
         Screen::InView(Input::GetTouch(1).position);
}

void Camara::Update() {
  if (activador)
    if (GameObject* followed = pelota.Get()) Follow(*followed);
  const bool control = activador2 && play_state::EnJuego();
  // The bars around the world view hold the HUD: a press there never moves the view.
  if (Input::GetMouseButtonDown(0)) pressInView_ = Screen::InView(Input::mousePosition().xy());
  if (control && pressInView_ && Input::GetMouseButtonDown(0)) {
    activador = false;
    touchStart = Viewport();
  }
  if (control && PinchInView()) {
    activador = false;
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    const float distanceBefore =
        Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float distanceNow = Vector2::Distance(a.position, b.position);
    Zooom((distanceNow - distanceBefore) * kPinchZoom);
  } else if (control && pressInView_ && Input::GetMouseButton(0)) {
    // touchStart stays at the press point: the farther the pointer is held from it, the faster
    // the view scrolls, against the drag.
    activador = false;
    const Vector3 v = Viewport();
    const Vector3 p = transform().position();
    transform().SetPosition(Clamp({p.x + touchStart.x - v.x, p.y + touchStart.y - v.y, p.z}));
  }
  if (control) Zooom(Input::GetAxis("Mouse ScrollWheel"));
}

void Camara::Follow(GameObject& followed) {
  const Ball* ball = followed.GetComponent<Ball>();
  const float x = followed.transform().position().x;
  if (ball && ball->isPickable) {
    // Aimed, not followed: the view reaches as far toward the home point as it can while the
    // slingshot and a full pull still show at its left, so the target is in sight.
    const float halfWidth = mainCamera ? mainCamera->orthographicSize * mainCamera->aspect() : 0;
    SmoothToward(std::min(Home().x, x - kAimMargin + halfWidth));
    return;
  }
  // Just launched from left of the view's centre: the view waits for it rather than swinging
  // back to meet it.
  const Rigidbody2D* body = ball ? ball->rb : nullptr;
  if (body && body->velocity().x > 0 && x < transform().position().x) return;
  SmoothCamera(followed.transform());
}

void Camara::SmoothCamera(const Transform& followed) {
  SmoothToward(followed.position().x);
}

void Camara::SmoothToward(float targetX) {
  const float x = Mathf::SmoothDamp(transform().position().x, targetX, currentVelocity, kSmoothTime,
                                    Time::deltaTime);
  transform().SetPosition(Clamp({x, kHeight, kDepth}));
}

void Camara::Zooom(float increment) {
  if (!mainCamera) return;
  mainCamera->orthographicSize =
      Mathf::Clamp(mainCamera->orthographicSize - increment, kMinSize, kMaxSize);
  // The lower bound depends on the size, so the position is clamped again: going from 12 to 14
  // raises that bound by 3.
  transform().SetPosition(Clamp(transform().position()));
}

void Camara::Resetear() {
  pelota = {};
  activador = false;
  activador2 = false;
  // The follow starts from rest in every attempt, as in the first: a speed left by the last
  // attempt's flight would swing the view on the first load and move where a drag lands.
  currentVelocity = 0;
  Tweens::Move(transform(), Home(), 1);
  if (mainCamera) {
    Camera* cam = mainCamera;
    float size = kInitialSize;
    if (niveles)
      if (const NivelesSo* nivel =
              authored::Required(niveles->niveles, LevelManager::nivel - 1, "niveles"))
        size = nivel->sizeCamera;
    auto get = [cam] { return cam->orthographicSize; };
    auto set = [cam](float s) { cam->orthographicSize = s; };
    Tweens::Float(*this, get, set, 11, 1);
    Tweens::Float(*this, get, set, size, 1).SetDelay(1.3f);
  }
  TimedSequences::Start(gameObject().handle(), CamaraEmpezar());
}

Sequence Camara::CamaraEmpezar() {
  co_await Wait(2);
  activador = true;
  activador2 = true;
  if (RectTransform* bar = play_reports::Slingshot().characterBar)
    hud_layout::SlideCharacterBar(*bar, true);
}

// Both flags go off along with the move; otherwise follow or a pan in Update would write the
// position during the tween.
void Camara::CamaraPosicionFinal() {
  activador = false;
  activador2 = false;
  Tweens::Move(transform(), Home(), 1);
}

void Camara::VolverCamaraInicio() {
  activador = false;
  activador2 = false;
  Tweens::Move(transform(), Home(), 1.5f);
}

void Camara::DescribeFields(FieldWriter& out) const {
  out.Ref("pelota", pelota.Get());
  out.Float("currentVelocity", currentVelocity);
  out.Bool("activador", activador);
  out.Bool("activador2", activador2);
  out.Vec3("touchStart", touchStart);
  out.Ref("mainCamera", mainCamera);
}
