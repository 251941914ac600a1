// Ball: the one-shot in-flight ability of each character kind.
#include "content/audios_so.h"
#include "content/fondos_so.h"
#include "content/personajes.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/tween.h"
#include "platform/ui/button.h"
#include "play_shared/authored.h"
#include "play_shared/play_reports.h"
#include "play_shared/play_state.h"
#include "play_shared/sound_ids.h"
#include "slingshot/ball.h"
#include "slingshot/camara.h"

namespace {
// Kind 1: heavier and faster.
constexpr float kExtraMass = 2, kSpeedUp = 1.7f;
// Kind 2: the fragment leaves down and back, the character dives forward.
constexpr Vector2 kFragmentOffset{-1, -1};
constexpr Vector2 kFragmentPush{-5, -15};
constexpr Vector2 kDive{20, -25};
// Kind 4: eight objects around the character, one spin before retiring.
constexpr int kSpinObjects = 8;
constexpr float kSpinSeconds = 1;
// Kind 5: the blast grows for a second, then the character goes.
constexpr Vector3 kBlastScale{4, 4, 1};
constexpr float kBlastSeconds = 1;
constexpr float kControlDelay = 0.5f;
constexpr float kObjectDepth = 1;  // z of the spawned ability objects
}  // namespace

void Ball::Habilidades() {
  if (tipoDeHabilidad < 1 || tipoDeHabilidad > 5) return;
  if (isPickable || !activableHabilidad) return;
  if (!play_state::EnJuego()) return;
  if (botonHabilidad) {
    botonHabilidad->gameObject().SetActive(false);
    botonHabilidad->SetInteractable(false);
  }
  activableHabilidad = false;
  play_reports::Report used;
  used.kind = play_reports::Kind::kAbilityUsed;
  used.object = &gameObject();
  play_reports::Send(used);
  switch (tipoDeHabilidad) {
    case 1:
      AbilityPowerBurst();
      break;
    case 2:
      AbilityFragment();
      break;
    case 3:
      AbilityTriple();
      break;
    case 4:
      AbilitySpin();
      break;
    case 5:
      AbilityBlast();
      break;
  }
  play_reports::Sound(sound_ids::kAbility[tipoDeHabilidad]);
  TimedSequences::Start(gameObject().handle(), ActivarCamaraTouch());
}

Sequence Ball::ActivarCamaraTouch() {
  co_await Wait(kControlDelay);
  if (Camara::camara) Camara::camara->AllowPlayerControl(true);
}

void Ball::AbilityPowerBurst() {
  if (!rb) return;
  rb->SetMass(rb->mass() + kExtraMass);
  rb->SetVelocity(rb->velocity() * kSpeedUp);
}

void Ball::AbilityFragment() {
  const Vector2 p = transform().position().xy() + kFragmentOffset;
  play_reports::Report fragment;
  fragment.kind = play_reports::Kind::kFragment;
  fragment.position = {p.x, p.y, kObjectDepth};
  fragment.vector = kFragmentPush;
  play_reports::Send(fragment);
  if (!rb) return;
  rb->Sleep();
  rb->AddImpulse(kDive);
}

void Ball::AbilityTriple() {
  if (rb) rb->Sleep();
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  if (trailRenderer) trailRenderer->SetEnabled(false);
  const Vector2 p = transform().position().xy();
  for (int y : {0, 1, -1}) {
    play_reports::Report copy;
    copy.kind = play_reports::Kind::kTripleCopy;
    copy.position = {p.x, p.y + static_cast<float>(y), kObjectDepth};
    copy.index = y;
    play_reports::Send(copy);
  }
  DesactivarPelota();
  gameObject().SetTag("Untagged");
  if (Camara::camara) Camara::camara->CamaraPosicionFinal();
}

void Ball::AbilitySpin() {
  if (rb) {
    rb->Sleep();
    rb->SetGravityScale(0);
  }
  if (circle_) circle_->SetEnabled(false);
  Tweens::LocalRotate(transform(), 360, kSpinSeconds, RotateMode::kBeyond360).OnComplete([this] {
    DesactivarPelota();
  });
  const AudiosSo* configuration = play_reports::Configuration();
  if (!configuration) return;
  const Personajes* look = authored::Required(configuration->personajes, 4, "personajes");
  if (!look) return;
  const Vector3 center = transform().position();
  for (int i = 0; i < kSpinObjects; ++i) {
    const Vector3* offset = authored::At(look->posiciones, i, "personajes[4].posiciones");
    const float* turn = authored::At(look->rotaciones, i, "personajes[4].rotaciones");
    if (!offset || !turn) return;
    play_reports::Report object;
    object.kind = play_reports::Kind::kSpinObject;
    object.position = center + *offset;
    object.amount = *turn;
    object.vector = offset->xy();
    play_reports::Send(object);
  }
}

void Ball::AbilityBlast() {
  if (rb) {
    rb->Sleep();
    rb->SetGravityScale(0);
  }
  if (trailRenderer) trailRenderer->SetEnabled(false);
  gameObject().SetTag("ExplosionTanque");
  if (explosiones && spriteRenderer) explosiones->Explosiones(*spriteRenderer);
  if (circle_) circle_->isTrigger = true;
  Tweens::Scale(transform(), kBlastScale, kBlastSeconds);
  transform().SetRotation(0);
  DelayedCalls::Invoke(
      *this, [this] { DesactivarPelota(); }, kBlastSeconds);
}
