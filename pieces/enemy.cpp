// Enemy: entrance, contact and blast reactions, death and exit of one enemy.
#include "pieces/enemy.h"
#include "play_shared/play_reports.h"
#include "play_shared/sound_ids.h"

#include "content/audios_so.h"
#include "content/piece_looks.h"
#include "pieces/floating_text.h"
#include "pieces/piece_life.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/tween.h"
#include "play_shared/authored.h"

namespace {
constexpr float kEntranceSeconds = 1.0f;
constexpr float kPopSeconds = 0.3f;   // one way of the floating text pop
constexpr float kParkSeconds = 2.0f;  // death -> parked
constexpr float kExitTextSeconds = 0.5f;
constexpr float kExitHoldSeconds = 1.0f;
}  // namespace

void Enemy::Awake() {
  rb = gameObject().GetComponent<Rigidbody2D>();
  spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
  circleCollider = gameObject().GetComponent<CircleCollider2D>();
  boxCollider = gameObject().GetComponent<BoxCollider2D>();
}

const SpriteEnemigos* Enemy::Tipo(int32_t index) const {
  const AudiosSo* config = piece_life::Configuration("Enemy");
  if (!config) return nullptr;
  return authored::Required(config->contenedorTipoEnemigos, index, "contenedorTipoEnemigos");
}

void Enemy::AnimacionEntrada(Vector3 posicion, bool isKinematic, int32_t tipoDeEnemigo) {
  rb->Sleep();
  const SpriteEnemigos* tipo = Tipo(tipoDeEnemigo);
  if (!tipo) return;
  transform().SetRotation(tipo->rotacionZ);
  rb->SetKinematic(true);
  tipoDeSprite = tipoDeEnemigo;
  TipoDeColider();
  spriteRenderer->SetEnabled(true);
  spriteRenderer->sprite = tipo->sprite;
  Tweens::Move(transform(), posicion, kEntranceSeconds);
  TimedSequences::Start(gameObject().handle(), DesactivarIsKinematic(isKinematic));
}

void Enemy::TipoDeColider() {
  const SpriteEnemigos* tipo = Tipo(tipoDeSprite);
  if (!tipo) return;
  circleCollider->SetEnabled(tipo->circleColider);
  boxCollider->SetEnabled(tipo->boxColider);
  boxCollider->size = tipo->boxColiderSize;
  circleCollider->radius = tipo->circleColiderRadius;
}

Sequence Enemy::DesactivarIsKinematic(bool isKinematic) {
  return piece_life::TakeAuthoredFlag(*rb, isKinematic, piece_life::kEnemyFlagSeconds);
}

void Enemy::DesactivarComponentes() {
  circleCollider->SetEnabled(false);
  boxCollider->SetEnabled(false);
  rb->SetKinematic(true);
}

void Enemy::OnCollisionEnter2D(const Collision2D& collision) {
  ReaccionContacto(collision.relativeVelocity.sqrMagnitude());
}

void Enemy::ReaccionContacto(float velocidadCuadrada) {
  if (piece_life::Reacts(velocidadCuadrada)) Enemigo();
}

void Enemy::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag("ExplosionTanque")) Enemigo();
}

void Enemy::Enemigo() {
  rb->Sleep();
  spriteRenderer->SetEnabled(false);
  DesactivarComponentes();
  TextosFlotantes();
  play_reports::Sound(sound_ids::kEnemyDeath);
  // Leaving the container first lets the last death find it empty.
  transform().SetParent(nullptr, true);
  play_reports::Send({play_reports::Kind::kEnemyDied});
}

void Enemy::TextosFlotantes() {
  floating_text::Pop(*textoFlotantes, gameObject(), kPopSeconds);
  const ObjectHandle self = gameObject().handle();
  TimedSequences::Start(self, DesactivarObjectos(self));
}

Sequence Enemy::DesactivarObjectos(ObjectHandle target) {
  return piece_life::Park(target, kParkSeconds);
}

void Enemy::Parent() {
  floating_text::Reattach(textoFlotantes->transform(), transform());
}

void Enemy::AnimacionSalida() {
  DesactivarComponentes();
  Tweens::Scale(textoFlotantes->transform(), {0, 0, 0}, kExitTextSeconds);
  Parent();
  Tweens::Move(transform(), transform().position(), kExitHoldSeconds);
}

void Enemy::DescribeFields(FieldWriter& out) const {
  out.Ref("rb", rb);
  out.Ref("spriteRenderer", spriteRenderer);
  out.Ref("circleCollider", circleCollider);
  out.Ref("boxCollider", boxCollider);
  out.Int("tipoDeSprite", tipoDeSprite);
  out.Ref("textoFlotantes", textoFlotantes);
}
