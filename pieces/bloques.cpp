// Bloques: entrance, contact and blast reactions, break and exit of one block.
#include "pieces/bloques.h"

#include <cstdint>

#include "content/audios_so.h"
#include "content/fondos_so.h"
#include "content/piece_looks.h"
#include "pieces/block_motion.h"
#include "pieces/contact_volume.h"
#include "pieces/floating_text.h"
#include "pieces/piece_life.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/tween.h"
#include "play_shared/authored.h"
#include "play_shared/play_reports.h"

namespace {
constexpr float kEntranceSeconds = 1.0f;
constexpr float kPopSeconds = 0.5f;   // one way of the floating text pop
constexpr float kParkSeconds = 1.5f;  // break -> parked
constexpr float kExitTextSeconds = 0.5f;
constexpr float kExitHoldSeconds = 1.3f;
}  // namespace

void Bloques::Awake() {
  spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
  rb = gameObject().GetComponent<Rigidbody2D>();
  polygonCollider = gameObject().GetComponent<PolygonCollider2D>();
  circleCollider = gameObject().GetComponent<CircleCollider2D>();
  boxCollider = gameObject().GetComponent<BoxCollider2D>();
}

const SpritesSo* Bloques::Tipo() const {
  const AudiosSo* config = piece_life::Configuration("Bloques");
  if (!config) return nullptr;
  return authored::Required(config->contenedorTipoBloques, tipoDeSprite, "contenedorTipoBloques");
}

void Bloques::AnimacionEntrada(Vector3 posicion, float rotacionZ, Vector3 size, bool isKinematic,
                               int32_t tipoDeBloque, bool congelarRotacion) {
  rb->Sleep();
  rb->SetKinematic(true);
  tipoDeSprite = tipoDeBloque;
  const SpritesSo* tipo = Tipo();
  if (!tipo) return;
  TipoDeColider();
  spriteRenderer->SetEnabled(true);
  spriteRenderer->sprite = tipo->spriteBase;
  transform().SetLocalScale(size);
  Tweens::Move(transform(), posicion, kEntranceSeconds);
  Tweens::LocalRotate(transform(), rotacionZ, kEntranceSeconds, RotateMode::kShortest);
  TimedSequences::Start(gameObject().handle(), DesactivarIsKinematic(isKinematic));
  rb->SetFreezeRotation(congelarRotacion);
}

void Bloques::TipoDeColider() {
  const SpritesSo* tipo = Tipo();
  if (!tipo) return;
  polygonCollider->SetEnabled(tipo->polyColider);
  circleCollider->SetEnabled(tipo->circleColider);
  boxCollider->SetEnabled(tipo->boxColider);
  boxCollider->size = tipo->boxColiderSize;
  block_motion::Apply(*tipo, *rb, {polygonCollider, circleCollider, boxCollider});
}

Sequence Bloques::DesactivarIsKinematic(bool isKinematic) {
  return piece_life::TakeAuthoredFlag(*rb, isKinematic, piece_life::kBlockFlagSeconds);
}

void Bloques::DesactivarComponentes() {
  rb->SetKinematic(true);
  polygonCollider->SetEnabled(false);
  circleCollider->SetEnabled(false);
  boxCollider->SetEnabled(false);
}

void Bloques::OnCollisionEnter2D(const Collision2D& collision) {
  ReaccionContacto(collision.relativeVelocity.sqrMagnitude());
}

void Bloques::ReaccionContacto(float velocidadCuadrada) {
  const SpritesSo* tipo = Tipo();
  if (!tipo) return;
  // The square is formed in integers, as authored speeds are whole numbers; 64 bits so that no
  // authored speed can overflow into a negative threshold.
  const int64_t rotura = static_cast<int64_t>(tipo->velociad) * tipo->velociad;
  const float volumen = contact_volume::ForContact(velocidadCuadrada, tipo->velociad);
  if (velocidadCuadrada > static_cast<float>(rotura)) {
    spriteRenderer->SetEnabled(false);
    BloquesExplosion(volumen);
    return;
  }
  if (piece_life::Reacts(velocidadCuadrada)) {
    if (Time::unscaledTime - ultimoImpacto_ >= contact_volume::kImpactSpacingSeconds) {
      ultimoImpacto_ = Time::unscaledTime;
      play_reports::Sound(tipo->audioImpacto, volumen);
    }
    spriteRenderer->sprite = tipo->spriteDamage;
  }
}

void Bloques::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("ExplosionTanque")) return;
  const SpritesSo* tipo = Tipo();
  if (!tipo || tipo->desactivarExplosiones) return;
  spriteRenderer->SetEnabled(false);
  BloquesExplosion();
}

void Bloques::BloquesExplosion(float volumen) {
  spriteRenderer->SetEnabled(false);
  DesactivarComponentes();
  rb->Sleep();
  const SpritesSo* tipo = Tipo();
  if (!tipo) return;
  play_reports::Sound(tipo->audioexplosion, volumen);
  play_reports::Send({play_reports::Kind::kBlockBroke});
  TextosFlotantes();
}

void Bloques::TextosFlotantes() {
  floating_text::Pop(*textoFlotantes, gameObject(), kPopSeconds);
  const ObjectHandle self = gameObject().handle();
  const SpritesSo* tipo = Tipo();
  if (!tipo) return;
  if (!spritesDeParticulas) {
    LogAuthoringError("Bloques: spritesDeParticulas is not wired");
    return;
  }
  const Sprite* const* escombro = authored::At(spritesDeParticulas->fondos, tipo->spriteParticula,
                                               "spritesDeParticulas.fondos");
  if (!escombro) return;
  particula->textureSheetAnimation.SetSprite(0, *escombro);
  particula->gameObject().SetActive(true);
  TimedSequences::Start(self, DesactivarObjectos(self));
}

Sequence Bloques::DesactivarObjectos(ObjectHandle target) {
  return piece_life::Park(target, kParkSeconds);
}

void Bloques::Parent() {
  floating_text::Reattach(textoFlotantes->transform(), transform());
}

void Bloques::AnimacionSalida() {
  DesactivarComponentes();
  textoFlotantes->SetActive(false);
  Tweens::Scale(textoFlotantes->transform(), {0, 0, 0}, kExitTextSeconds);
  Parent();
  particula->Clear();
  particula->gameObject().SetActive(false);
  Tweens::Move(transform(), transform().position(), kExitHoldSeconds);
}

void Bloques::DescribeFields(FieldWriter& out) const {
  out.Ref("particula", particula);
  out.Ref("textoFlotantes", textoFlotantes);
  out.Ref("spriteRenderer", spriteRenderer);
  out.Ref("rb", rb);
  out.Ref("polygonCollider", polygonCollider);
  out.Ref("circleCollider", circleCollider);
  out.Ref("boxCollider", boxCollider);
  out.Int("tipoDeSprite", tipoDeSprite);
  out.Bool("spritesDeParticulas", spritesDeParticulas != nullptr);
}
