// PowerUpEffects: the bomb of power-up 4 and the ground quake of power-up 5.
#include "level_play/power_up_effects.h"

#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "pieces/tanque_explosivo.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/tween.h"
#include "play_shared/play_state.h"

namespace {
// The bomb is drawn over the pieces it falls through, as the other effects are.
constexpr int kBombOrder = 14;

// Ease-in: the bomb gathers speed as it falls.
float Caer(float t) {
  return t * t;
}

bool Libre(const TanqueExplosivo* bomb) {
  return bomb && !bomb->gameObject().activeSelf();
}
}  // namespace

void PowerUpEffects::Start() {
  if (backdrop) backdropRest_ = backdrop->transform().localPosition();
}

// --- Power-up 4: the bomb ------------------------------------------------------------------

GameObject* PowerUpEffects::HighestEnemy() const {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (!gm || !gm->enemigos) return nullptr;
  GameObject* alto = nullptr;
  for (int i = 0; i < gm->enemigos->childCount(); ++i) {
    GameObject& enemigo = gm->enemigos->GetChild(i)->gameObject();
    if (!enemigo.activeInHierarchy()) continue;
    if (!alto || enemigo.transform().position().y > alto->transform().position().y) alto = &enemigo;
  }
  return alto;
}

bool PowerUpEffects::Available() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  return gm && play_state::EnJuego() && gm->spawn < 4;
}

bool PowerUpEffects::DropBomb() {
  if (!Available()) return false;
  GameObject* target = HighestEnemy();
  if (!target) return false;
  TanqueExplosivo* bomb = nullptr;
  for (TanqueExplosivo* b : bombs)
    if (Libre(b)) {
      bomb = b;
      break;
    }
  if (!bomb) return false;
  GameObject& g = bomb->gameObject();
  const Vector3 destino = target->transform().position();
  g.transform().SetPosition({destino.x, destino.y + kFallHeight, destino.z});
  g.transform().SetRotation(0);
  g.SetActive(true);  // a first drop wakes the bomb's TanqueExplosivo
  if (bomb->spriteRenderer) bomb->spriteRenderer->sortingOrder = kBombOrder;
  if (CanvasGameManager* gm = CanvasGameManager::gm) gm->AudioEfectos(kBombSound);
  TimedSequences::Start(g.handle(), Fall(bomb, target->handle()));
  return true;
}

Sequence PowerUpEffects::Fall(TanqueExplosivo* bomb, ObjectHandle target) {
  Transform& t = bomb->transform();
  const Vector3 desde = t.position();
  Vector3 hasta = desde;
  for (float pasado = 0; pasado < kFallSeconds; pasado += Time::deltaTime) {
    // Onto the target where it is now: it may be sliding or falling itself. Once it is gone
    // (killed by something else) the bomb lands where it last was.
    if (const GameObject* o = target.Get(); o && o->activeInHierarchy())
      hasta = o->transform().position();
    t.SetPosition(Mathf::Lerp(desde, hasta, Caer(pasado / kFallSeconds)));
    co_await Wait(0);
  }
  t.SetPosition(hasta);
  bomb->Tanque();
}

// --- Power-up 5: the quake -----------------------------------------------------------------

bool PowerUpEffects::StartQuake() {
  if (!Available() || Shaking()) return false;
  if (CanvasGameManager* gm = CanvasGameManager::gm) gm->AudioEfectos(kQuakeSound);
  quake_ = TimedSequences::Start(gameObject().handle(), Quake());
  return true;
}

bool PowerUpEffects::Shaking() const {
  return TimedSequences::IsRunning(quake_);
}

Sequence PowerUpEffects::Quake() {
  const int pulsos = static_cast<int>(kEarthquakeSeconds / kPulseSeconds + 0.5f);
  // To and fro: the first push starts the swing, each later one reverses it, and a last one
  // after the quake stops it, so no piece drifts away as a whole.
  for (int k = 0; k < pulsos; ++k) {
    const float lado = k % 2 == 0 ? 1.0f : -1.0f;
    Push({lado * kSwaySpeed * (k == 0 ? 1.0f : 2.0f), kHopSpeed});
    if (backdrop)
      backdrop->transform().SetLocalPosition(backdropRest_ + Vector3{lado * kBackdropSway, 0, 0});
    co_await Wait(kPulseSeconds);
  }
  Push({(pulsos % 2 == 0 ? 1.0f : -1.0f) * kSwaySpeed, 0});
  if (backdrop) backdrop->transform().SetLocalPosition(backdropRest_);
}

void PowerUpEffects::Push(Vector2 push) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const ObjectPool* pool = gm ? gm->objectPooling : nullptr;
  if (!pool) return;
  PushAll(pool->listBloques, push);
  PushAll(pool->listEnemigos, push);
  PushAll(pool->listaTanques, push);
  PushAll(pool->listaObjectos, push);
}

void PowerUpEffects::PushAll(const std::vector<GameObject*>& pieces, Vector2 push) {
  for (GameObject* pieza : pieces) {
    if (!pieza || !pieza->activeInHierarchy()) continue;
    Rigidbody2D* rb = pieza->GetComponent<Rigidbody2D>();
    // Fixed pieces, and pieces already broken or dead (made kinematic), do not move.
    if (!rb || rb->isKinematic()) continue;
    rb->AddImpulse(push * rb->mass());
  }
}

// --- Cancelling ----------------------------------------------------------------------------

void PowerUpEffects::Cancel() {
  TimedSequences::Stop(quake_);
  quake_ = {};
  if (backdrop) backdrop->transform().SetLocalPosition(backdropRest_);
  for (TanqueExplosivo* bomb : bombs) {
    if (!bomb || Libre(bomb)) continue;
    TimedSequences::StopOwnedBy(bomb->gameObject().handle());
    Tweens::KillOwnedBy(bomb->gameObject().handle());
    if (bomb->collider2d) Tweens::KillOwnedBy(bomb->collider2d->gameObject().handle());
    bomb->DesactivarGameObject();
  }
}

int PowerUpEffects::BombsInPlay() const {
  int n = 0;
  for (const TanqueExplosivo* bomb : bombs)
    if (bomb && !Libre(bomb)) ++n;
  return n;
}

void PowerUpEffects::DescribeFields(FieldWriter& out) const {
  out.Refs("bombs", bombs);
  out.Ref("backdrop", backdrop);
  out.Bool("shaking", Shaking());
  out.Int("bombsInPlay", BombsInPlay());
}
