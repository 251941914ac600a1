// TanqueExplosivo: entrance, arming, explosion and reset of one explosive tank.
#include "pieces/tanque_explosivo.h"
#include "play_shared/play_reports.h"
#include "play_shared/sound_ids.h"

#include "content/fondos_so.h"
#include "pieces/piece_life.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/tween.h"

namespace {
constexpr float kEntranceSeconds = 1.0f;
constexpr float kTankGrowSeconds = 0.7f;
constexpr float kZoneGrowSeconds = 1.0f;  // the blast lasts this long
constexpr Vector3 kBlastScale{3, 3, 1};
constexpr Vector3 kRestScale{1.2f, 1.2f, 1};
constexpr float kRestZoneRadius = 0.2f;
}  // namespace

void TanqueExplosivo::Awake() {
  rb = gameObject().GetComponent<Rigidbody2D>();
  boxCollider2D = gameObject().GetComponent<BoxCollider2D>();
  spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
}

void TanqueExplosivo::DesactivarGameObject() {
  boxCollider2D->SetEnabled(false);
  rb->SetKinematic(true);
  rb->Sleep();
  collider2d->radius = kRestZoneRadius;
  collider2d->transform().SetLocalScale({1, 1, 1});
  collider2d->gameObject().SetActive(false);
  transform().SetLocalScale(kRestScale);
  if (spritesAnim)
    spriteRenderer->sprite = spritesAnim->spriteDefault;
  else
    LogAuthoringError("TanqueExplosivo: spritesAnim is not wired");
  gameObject().SetActive(false);
}

void TanqueExplosivo::AnimacionEntrada(Vector3 posicion, float rotacionZ, bool isKinematic) {
  Tweens::Move(transform(), posicion, kEntranceSeconds);
  Tweens::LocalRotate(transform(), rotacionZ, kEntranceSeconds, RotateMode::kShortest);
  TimedSequences::Start(gameObject().handle(), DesactivarIsKinematic(isKinematic));
}

Sequence TanqueExplosivo::DesactivarIsKinematic(bool isKinematic) {
  return piece_life::TakeAuthoredFlag(*rb, isKinematic, piece_life::kTankFlagSeconds,
                                      boxCollider2D);
}

void TanqueExplosivo::OnCollisionEnter2D(const Collision2D& collision) {
  ReaccionContacto(collision.relativeVelocity.sqrMagnitude());
}

void TanqueExplosivo::ReaccionContacto(float velocidadCuadrada) {
  if (piece_life::Reacts(velocidadCuadrada)) Tanque();
}

void TanqueExplosivo::OnTriggerEnter2D(Collider2D& other) {
  const GameObject& otro = other.gameObject();
  if (otro.CompareTag("ExplosionTanque") || otro.CompareTag("Pelota2")) Tanque();
}

void TanqueExplosivo::Tanque() {
  // The blast zone is active exactly while the tank explodes. A second trigger then (the blast
  // of a neighbour it set off) would restart the explosion and keep the tank from parking.
  if (collider2d->gameObject().activeSelf()) return;
  play_reports::Sound(sound_ids::kExplosion);
  collider2d->gameObject().SetActive(true);
  boxCollider2D->SetEnabled(false);
  rb->SetKinematic(true);
  rb->Sleep();
  transform().SetRotation(0);
  if (spritesAnim)
    spritesAnim->Explosiones(*spriteRenderer);
  else
    LogAuthoringError("TanqueExplosivo: spritesAnim is not wired");
  Tweens::Scale(transform(), kBlastScale, kTankGrowSeconds);
  const ObjectHandle self = gameObject().handle();
  Tweens::Scale(collider2d->transform(), kBlastScale, kZoneGrowSeconds).OnComplete([self, this] {
    if (self.Get()) DesactivarGameObject();
  });
}

void TanqueExplosivo::DescribeFields(FieldWriter& out) const {
  out.Ref("collider2d", collider2d);
  out.Ref("rb", rb);
  out.Ref("boxCollider2D", boxCollider2D);
  out.Ref("spriteRenderer", spriteRenderer);
  out.Bool("spritesAnim", spritesAnim != nullptr);
}
