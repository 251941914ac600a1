// Ball: aiming in the slingshot, launch or slide back, the trajectory preview.
//
// NOTE: ballPos is written by Update, which runs after the pointer calls of the same frame, so
// a drag event sees where the previous drag event put the character: the pull it measures is
// one event old, and so is the launch speed.
#include "slingshot/ball.h"
#include "play_shared/hud_layout.h"
#include "play_shared/play_reports.h"
#include "play_shared/play_state.h"
#include "play_shared/sound_ids.h"

#include <cmath>

#include "content/contenedor_tipo_bloques.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "slingshot/camara.h"

namespace {
// The short leash once the pointer has gone straight down.
constexpr float kDownwardRadius = 0.7f;
// Pointer angles (radians) of the downward sector, where a pull cannot launch.
constexpr float kDownwardMin = -1.79f, kDownwardMax = -1.21f;
constexpr float kDownwardForce = 7;
constexpr float kRestForce = 5;  // launch speed at the anchor
// Launch needs more than this speed; below it the character slides back.
constexpr float kMinLaunchForce = 8.5f;
// Squared pull from which the band and pouch show.
constexpr float kBandPull = 0.02f;
// A release too weak to launch slides the character back to the anchor in this long.
constexpr float kReturnSeconds = 0.2f;
// Preview: 25 dots 0.12 s of flight apart while aiming, after 3 hidden at the character; the
// whole ring of dots is hidden again at 0.1 s steps.
constexpr int kPreviewDots = 25;
constexpr float kPreviewStep = 0.12f, kHideStep = 0.1f;
constexpr int kHiddenDotsWhileAiming = 3;
static_assert(kPreviewDots + kHiddenDotsWhileAiming == kDotsPerDrag);
// Solid radius in flight (local units; the grab area is kGrabRadius).
constexpr float kFlightRadius = 1;
constexpr float kRestScaleX = 0.55f;

Vector3 Point3(Vector2 v) {
  return {v.x, v.y, 0};
}

void Report(play_reports::Kind kind, bool on = false) {
  play_reports::Report r;
  r.kind = kind;
  r.on = on;
  play_reports::Send(r);
}

void TrajectoryDot(Vector3 position, bool shown) {
  play_reports::Report r;
  r.kind = play_reports::Kind::kTrajectoryDot;
  r.position = position;
  r.on = shown;
  play_reports::Send(r);
}
}  // namespace

void Ball::Awake() {
  rb = gameObject().GetComponent<Rigidbody2D>();
  trailRenderer = gameObject().GetComponent<TrailRenderer>();
  spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
  circle_ = gameObject().GetComponent<CircleCollider2D>();
}

float Ball::LaunchSpeed(float pull2, float maxPotencia) {
  return kRestForce - pull2 * ((kRestForce - maxPotencia) / (kGrabRadius * kGrabRadius));
}

void Ball::Update() {
  ballPos = transform().position().xy();
}

void Ball::OnMouseDown() {
  dragged_ = false;
}

void Ball::OnMouseDrag() {
  Camara* camara = Camara::camara;
  if (!isPickable || !play_state::EnJuego() || !play_reports::Listening()) return;
  const play_reports::SlingshotView slingshot = play_reports::Slingshot();
  dragged_ = true;
  if (camara) camara->AllowPlayerControl(false);
  Camera* view = camara && camara->mainCamera ? camara->mainCamera : Camera::main();
  if (!view) return;
  const Vector2 p = view->ScreenToWorldPoint(Input::mousePosition()).xy();
  direction = p - anchorPos;
  const float pull2 = (anchorPos - ballPos).sqrMagnitude();
  Vector2 t = p;
  if (direction.sqrMagnitude() >= radio * radio)
    t = anchorPos + (p - anchorPos).normalized() * radio;
  const float a = std::atan2(direction.y, direction.x);
  if (a > kDownwardMin && a < kDownwardMax) {
    radio = kDownwardRadius;
    force = kDownwardForce;
  } else {
    radio = kGrabRadius;
    force = LaunchSpeed(pull2, slingshot.maxLaunchSpeed);
  }
  transform().SetPosition(Point3(t));
  play_reports::Report aiming;
  aiming.kind = play_reports::Kind::kAiming;
  aiming.amount = pull2;
  play_reports::Send(aiming);
  if (slingshot.charactersLeft - 1 > 0 && slingshot.characterBar) {
    // Restarted every event; the previous one is dropped so the bar has one tween at a time.
    hudTween_.Kill();
    hudTween_ = hud_layout::SlideCharacterBar(*slingshot.characterBar, false);
  }
  if (slingshot.trajectoryPowerUp) {
    for (int i = 0; i < kPreviewDots; ++i) {
      if (i < kHiddenDotsWhileAiming) TrajectoryDot(transform().position(), false);
      TrajectoryDot(Point3(calculatePosition(kPreviewStep * static_cast<float>(i))), true);
    }
  }
  if (pull2 > kBandPull) {
    Report(play_reports::Kind::kBand, true);
    if (cuero) cuero->SetActive(true);
  }
}

void Ball::OnMouseUp() {
  if (!isPickable || !play_reports::Listening()) return;
  // force and direction carry over from earlier grabs: only a press that dragged may use them.
  if (play_state::EnJuego() && dragged_ && force > kMinLaunchForce) {
    if (cuero) cuero->SetActive(false);
    isPickable = false;
    if (circle_) {
      circle_->radius = kFlightRadius;
      circle_->isTrigger = false;
    }
    if (rb) {
      rb->SetGravityScale(1);
      rb->SetVelocity(-direction.normalized() * force);
    }
    if (trailRenderer) trailRenderer->SetEnabled(true);
    if (Camara::camara) Camara::camara->AllowPlayerControl(false);
    TimedSequences::Start(gameObject().handle(), DespuesDeLanzar());
    // The manager's part: one character fewer, the bar, the sound, the trace, the loss check.
    play_reports::Report launched;
    launched.kind = play_reports::Kind::kLaunched;
    launched.object = &gameObject();
    play_reports::Send(launched);
    if (play_reports::Slingshot().trajectoryPowerUp) HidePreview(kHideStep);
    if (transform().localScale().x > kRestScaleX && particulaHabilidad2) {
      particulaHabilidad2->gameObject().SetActive(true);
      particulaHabilidad2->Play();
    }
    return;
  }
  Report(play_reports::Kind::kReleasedWeak);
  if (play_reports::Slingshot().trajectoryPowerUp) HidePreview(kHideStep);
  isPickable = false;
  Tweens::Move(transform(), Point3(anchorPos), kReturnSeconds).OnComplete([this] { Regreso(); });
}

Vector2 Ball::calculatePosition(float elapsedTime1) const {
  const float s = elapsedTime1;
  return ballPos + (anchorPos - ballPos).normalized() * force * s +
         (Physics2D::gravity * 0.5f) * s * s;
}

void Ball::Regreso() {
  isPickable = true;
  if (cuero) cuero->SetActive(false);
  if (Camara::camara) Camara::camara->AllowPlayerControl(true);
  if (!play_reports::Listening()) return;
  Report(play_reports::Kind::kBand, false);
  const play_reports::SlingshotView slingshot = play_reports::Slingshot();
  if (slingshot.charactersLeft - 1 > 0 && slingshot.characterBar) {
    // The bar may still be sliding out from the last drag event: this one wins.
    hudTween_.Kill();
    hudTween_ = hud_layout::SlideCharacterBar(*slingshot.characterBar, true);
  }
}

void Ball::HidePreview(float step) {
  // As many as a drag frame lays, so that every dot it showed is hidden.
  for (int i = 0; i < kDotsPerDrag; ++i)
    TrajectoryDot(Point3(calculatePosition(step * static_cast<float>(i))), false);
}

void Ball::DescribeFields(FieldWriter& out) const {
  out.Float("radio", radio);
  out.Float("force", force);
  out.Vec2("direction", direction);
  out.Vec2("ballPos", ballPos);
  out.Vec2("anchorPos", anchorPos);
  out.Bool("isPickable", isPickable);
  out.Bool("activableHabilidad", activableHabilidad);
  out.Ref("cuero", cuero);
  out.Ref("particulasRastreo", particulasRastreo);
  out.Ref("particulaHabilidad2", particulaHabilidad2);
  out.Ref("particulasPlumas", particulasPlumas);
  out.Int("tipoDeHabilidad", tipoDeHabilidad);
  out.Ref("botonHabilidad", botonHabilidad);
  out.Int("personaje", personaje);
}
