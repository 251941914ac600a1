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
#include "level_play/canvas_game_manager.h"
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
#include "slingshot/shot_trace.h"

namespace {
// Grab radius, and the short leash once the pointer has gone straight down.
constexpr float kRadio = Ball::kRadioAgarre;
constexpr float kRadioAbajo = 0.7f;
// Pointer angles (radians) of the downward sector, where a pull cannot launch.
constexpr float kAbajoMin = -1.79f, kAbajoMax = -1.21f;
constexpr float kForceAbajo = 7;
constexpr float kForceReposo = 5;  // launch speed at the anchor
// Launch needs more than this speed; below it the character slides back.
constexpr float kForceMinima = 8.5f;
// Squared pull from which the band and pouch show.
constexpr float kPullBanda = 0.02f;
// A release too weak to launch slides the character back to the anchor in this long.
constexpr float kReturnSeconds = 0.2f;
// Preview: 25 dots 0.12 s of flight apart while aiming, after 3 hidden at the character; the
// whole ring of dots is hidden again at 0.1 s steps.
constexpr int kPuntos = 25;
constexpr float kPasoVista = 0.12f, kPasoOculto = 0.1f;
constexpr int kPuntosOcultosAlApuntar = 3;
static_assert(kPuntos + kPuntosOcultosAlApuntar == kPuntosPorArrastre);
// Solid radius in flight (local units; the grab area is kRadio).
constexpr float kRadioVuelo = 1;
constexpr float kEscalaReposoX = 0.55f;

Vector3 Punto(Vector2 v) {
  return {v.x, v.y, 0};
}
}  // namespace

void Ball::Awake() {
  rb = gameObject().GetComponent<Rigidbody2D>();
  trailRenderer = gameObject().GetComponent<TrailRenderer>();
  spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
  circle_ = gameObject().GetComponent<CircleCollider2D>();
}

float Ball::Fuerza(float pull2, float maxPotencia) {
  return kForceReposo - pull2 * ((kForceReposo - maxPotencia) / (kRadio * kRadio));
}

void Ball::Update() {
  ballPos = transform().position().xy();
}

void Ball::OnMouseDown() {
  arrastrado_ = false;
}

void Ball::OnMouseDrag() {
  CanvasGameManager* gm = CanvasGameManager::gm;
  Camara* camara = Camara::camara;
  if (!isPickable || !play_state::EnJuego() || !gm) return;
  arrastrado_ = true;
  if (camara) camara->AllowPlayerControl(false);
  Camera* vista = camara && camara->mainCamera ? camara->mainCamera : Camera::main();
  if (!vista) return;
  const Vector2 p = vista->ScreenToWorldPoint(Input::mousePosition()).xy();
  direction = p - anchorPos;
  const float pull2 = (anchorPos - ballPos).sqrMagnitude();
  Vector2 t = p;
  if (direction.sqrMagnitude() >= radio * radio)
    t = anchorPos + (p - anchorPos).normalized() * radio;
  const float a = std::atan2(direction.y, direction.x);
  if (a > kAbajoMin && a < kAbajoMax) {
    radio = kRadioAbajo;
    force = kForceAbajo;
  } else {
    radio = kRadio;
    force = Fuerza(pull2, gm->maxPotencia);
  }
  gm->sizeLine = pull2;
  transform().SetPosition(Punto(t));
  gm->ActivarDesactivarBotones(false);
  if (gm->spawn - 1 > 0 && gm->hudPersonajes) {
    // Restarted every event; the previous one is dropped so the bar has one tween at a time.
    hudTween_.Kill();
    hudTween_ = hud_layout::SlideCharacterBar(*gm->hudPersonajes, false);
  }
  if (gm->activarHabil1) {
    for (int i = 0; i < kPuntos; ++i) {
      if (i < kPuntosOcultosAlApuntar) gm->SpawnTrayectoria(transform().position(), false);
      gm->SpawnTrayectoria(Punto(calculatePosition(kPasoVista * static_cast<float>(i))), true);
    }
  }
  if (pull2 > kPullBanda) {
    gm->ActivarLineRender(true);
    if (cuero) cuero->SetActive(true);
  }
}

void Ball::OnMouseUp() {
  CanvasGameManager* gm = CanvasGameManager::gm;
  if (!isPickable || !gm) return;
  // force and direction carry over from earlier grabs: only a press that dragged may use them.
  if (play_state::EnJuego() && arrastrado_ && force > kForceMinima) {
    if (gm->line) gm->line->SetEnabled(false);
    if (gm->line2) gm->line2->SetEnabled(false);
    gm->spawn -= 1;
    if (cuero) cuero->SetActive(false);
    gm->isPickable2 = false;
    isPickable = false;
    if (circle_) {
      circle_->radius = kRadioVuelo;
      circle_->isTrigger = false;
    }
    if (rb) {
      rb->SetGravityScale(1);
      rb->SetVelocity(-direction.normalized() * force);
    }
    if (trailRenderer) trailRenderer->SetEnabled(true);
    if (Camara::camara) Camara::camara->AllowPlayerControl(false);
    gm->SacarHudPersonajes();
    play_reports::Sound(gm->activarHabil3 ? sound_ids::kBoostedLaunch : sound_ids::kLaunch);
    TimedSequences::Start(gameObject().handle(), DespuesDeLanzar());
    if (gm->shotTrace) gm->shotTrace->Begin(gameObject());
    if (gm->spawn <= 0) gm->Perdiste();
    if (gm->activarHabil1) TrayectoriaOculta(kPasoOculto);
    if (transform().localScale().x > kEscalaReposoX && particulaHabilidad2) {
      particulaHabilidad2->gameObject().SetActive(true);
      particulaHabilidad2->Play();
    }
    return;
  }
  gm->ActivarDesactivarBotones(true);
  if (gm->activarHabil1) TrayectoriaOculta(kPasoOculto);
  isPickable = false;
  Tweens::Move(transform(), Punto(anchorPos), kReturnSeconds).OnComplete([this] { Regreso(); });
}

Vector2 Ball::calculatePosition(float elapsedTime1) const {
  const float s = elapsedTime1;
  return ballPos + (anchorPos - ballPos).normalized() * force * s +
         (Physics2D::gravity * 0.5f) * s * s;
}

void Ball::Regreso() {
  CanvasGameManager* gm = CanvasGameManager::gm;
  isPickable = true;
  if (cuero) cuero->SetActive(false);
  if (Camara::camara) Camara::camara->AllowPlayerControl(true);
  if (!gm) return;
  gm->ActivarLineRender(false);
  if (gm->spawn - 1 > 0 && gm->hudPersonajes) {
    // The bar may still be sliding out from the last drag event: this one wins.
    hudTween_.Kill();
    hudTween_ = hud_layout::SlideCharacterBar(*gm->hudPersonajes, true);
  }
}

void Ball::TrayectoriaOculta(float step) {
  CanvasGameManager* gm = CanvasGameManager::gm;
  if (!gm) return;
  // As many as a drag frame lays, so that every dot it showed is hidden.
  for (int i = 0; i < kPuntosPorArrastre; ++i)
    gm->SpawnTrayectoria(Punto(calculatePosition(step * static_cast<float>(i))), false);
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
