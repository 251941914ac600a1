// ExplosionHabilidad2: reset for a throw, explosion on contact, timed retirement.
#include "slingshot/explosion_habilidad2.h"
#include "play_shared/play_reports.h"
#include "play_shared/sound_ids.h"

#include "content/fondos_so.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/tween.h"

namespace {
constexpr float kLifeSeconds = 1.2f;  // seconds from the throw to the deactivation
constexpr float kRestRadius = 0.3f;
constexpr float kBlastRadius = 1.0f;
constexpr Vector3 kRestScale{1.5f, 1.5f, 1};
constexpr Vector3 kBlastScale{3, 3, 0.7f};
constexpr float kGrowSeconds = 1.5f;  // longer than what is left of the life: never completes
}  // namespace

void ExplosionHabilidad2::Awake() {
  spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
  rb_ = gameObject().GetComponent<Rigidbody2D>();
  circle_ = gameObject().GetComponent<CircleCollider2D>();
}

void ExplosionHabilidad2::ResetearValores() {
  // A fragment handed out again before its last throw played out would otherwise be
  // deactivated early, or keep growing and changing frames during its new flight.
  Tweens::KillOwnedBy(gameObject().handle());
  TimedSequences::StopOwnedBy(gameObject().handle());
  if (spriteRenderer && explosion) spriteRenderer->sprite = explosion->spriteDefault;
  if (rb_) rb_->SetKinematic(false);
  if (circle_) {
    circle_->isTrigger = false;
    circle_->radius = kRestRadius;
  }
  transform().SetLocalScale(kRestScale);
  transform().SetRotation(0);
  TimedSequences::Start(gameObject().handle(), FinDeVida());
}

Sequence ExplosionHabilidad2::FinDeVida() {
  co_await Wait(kLifeSeconds);
  gameObject().SetActive(false);
}

void ExplosionHabilidad2::OnCollisionEnter2D(const Collision2D&) {
  // Contacts begun in the same step arrive together; only the first one explodes (after it
  // the collider is a trigger and makes no more contacts).
  if (circle_ && circle_->isTrigger) return;
  if (explosion && spriteRenderer) explosion->Explosiones(*spriteRenderer);
  if (rb_) {
    rb_->Sleep();
    rb_->SetKinematic(true);
  }
  if (circle_) {
    circle_->isTrigger = true;
    circle_->radius = kBlastRadius;
  }
  Tweens::Scale(transform(), kBlastScale, kGrowSeconds);
  transform().SetRotation(0);
  play_reports::Sound(sound_ids::kExplosion);
}

void ExplosionHabilidad2::DescribeFields(FieldWriter& out) const {
  out.Bool("explosion", explosion != nullptr);
  out.Ref("spriteRenderer", spriteRenderer);
}
