// Ball: the flight after a launch, contacts, trigger zones and retirement.
#include "content/audios_so.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "play_shared/authored.h"
#include "play_shared/hud_layout.h"
#include "play_shared/play_reports.h"
#include "play_shared/play_state.h"
#include "play_shared/sound_ids.h"
#include "slingshot/ball.h"
#include "slingshot/camara.h"

namespace {
// Looks of the flight (sprite indices of the character look).
constexpr int kLookLaunched = 2, kLookFlying = 3, kLookHit = 4;
// Flight timings, scaled seconds from the launch.
constexpr float kFollowDelay = 0.15f;     // follow on, ability available
constexpr float kFlightLookDelay = 0.5f;  // to 0.65 s: flight look
constexpr float kBarDelay = 1;            // to 1.65 s: character bar back
constexpr float kRetireDelay = 10;        // to 11.65 s: retirement
// A contact faster than 9 world units per second bursts.
constexpr float kBurstSpeed2 = 81;
}  // namespace

void Ball::ShowLook(int32_t look) {
  play_reports::Report r;
  r.kind = play_reports::Kind::kLook;
  r.renderer = spriteRenderer;
  r.entry = personaje;
  r.index = look;
  play_reports::Send(r);
}

Sequence Ball::DespuesDeLanzar() {
  co_await Wait(kFollowDelay);
  if (Camara::camara) Camara::camara->FollowProjectile(true);
  ActivarCamara();
  co_await Wait(kFlightLookDelay);
  if (play_reports::Listening()) {
    const play_reports::SlingshotView view = play_reports::Slingshot();
    const int32_t s = view.charactersLeft;
    if (s <= 2) {
      // The character launched before this one loses its ability if it is still visible.
      GameObject* const* before = authored::At(view.characters, s + 1, "pelotas");
      Ball* previous = before && *before ? (*before)->GetComponent<Ball>() : nullptr;
      if (previous && previous->spriteRenderer && previous->spriteRenderer->enabled() &&
          previous->botonHabilidad)
        previous->botonHabilidad->SetInteractable(false);
    }
    ShowLook(kLookFlying);
  }
  co_await Wait(kBarDelay);
  if (play_state::EnJuego()) {
    const play_reports::SlingshotView view = play_reports::Slingshot();
    if (view.charactersLeft - 1 >= 0 && view.characterBar)
      hud_layout::SlideCharacterBar(*view.characterBar, true);
  }
  co_await Wait(kRetireDelay);
  if (spriteRenderer && spriteRenderer->enabled()) DesactivarPelota();
}

void Ball::ActivarCamara() {
  activableHabilidad = true;
  ShowLook(kLookLaunched);
  Burst();
  for (ParticleSystem* p : {particulasRastreo, particulasPlumas}) {
    if (!p) continue;
    p->gameObject().SetActive(true);
    p->Play();
  }
  play_reports::Send({play_reports::Kind::kFlightBegan});
  if (tipoDeHabilidad > 0 && botonHabilidad) {
    botonHabilidad->gameObject().SetActive(true);
    botonHabilidad->SetInteractable(true);
    // The ability buttons share one place, and the one of a character launched before may
    // still be shown there: the button of the character flying now goes on top of them.
    botonHabilidad->transform().SetAsLastSibling();
  }
}

void Ball::OnCollisionEnter2D(const Collision2D& collision) {
  EndTrace();
  ShowLook(kLookHit);
  if (trailRenderer) trailRenderer->SetEnabled(false);
  StopParticles(/*trail=*/true);
  if (tipoDeHabilidad != 5 && botonHabilidad) botonHabilidad->SetInteractable(false);
  if (collision.relativeVelocity.sqrMagnitude() > kBurstSpeed2) Burst();
}

void Ball::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag("Limites")) {
    EndTrace();
    gameObject().SetTag("Untagged");
    StopParticles(/*trail=*/true);
    if (rb) {
      rb->SetGravityScale(0);
      rb->Sleep();
    }
  }
  if (other.CompareTag("SonidoElastic") && isPickable) play_reports::Sound(sound_ids::kBand);
}

void Ball::DesactivarPelota() {
  EndTrace();
  if (botonHabilidad) {
    botonHabilidad->gameObject().SetActive(false);
    botonHabilidad->SetInteractable(false);
  }
  Burst();
  if (rb) rb->SetGravityScale(0);
  if (trailRenderer) trailRenderer->SetEnabled(false);
  if (circle_) circle_->SetEnabled(false);
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  StopParticles(/*trail=*/false);
  gameObject().SetActive(false);
}

void Ball::LimpiarParticulas() {
  for (ParticleSystem* p : {particulaHabilidad2, particulasRastreo, particulasPlumas}) {
    if (!p) continue;
    p->gameObject().SetActive(false);
    p->Clear();
  }
}

void Ball::EndTrace() {
  play_reports::Report r;
  r.kind = play_reports::Kind::kTraceEnded;
  r.object = &gameObject();
  play_reports::Send(r);
}

void Ball::Burst() {
  play_reports::Report r;
  r.kind = play_reports::Kind::kBurst;
  r.position = transform().position();
  r.index = tipoDeHabilidad;
  play_reports::Send(r);
}

void Ball::StopParticles(bool trail) {
  if (trail && particulasRastreo) particulasRastreo->Stop();
  if (particulasPlumas) particulasPlumas->Stop();
  if (particulaHabilidad2) particulaHabilidad2->Stop();
}
