// EfectosHabilidades: the bomb of power-up 4 and the ground quake of power-up 5.
#include "level_play/efectos_habilidades.h"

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
constexpr int kOrdenBomba = 14;

// Ease-in: the bomb gathers speed as it falls.
float Caer(float t) {
  return t * t;
}

bool Libre(const TanqueExplosivo* bomba) {
  return bomba && !bomba->gameObject().activeSelf();
}
}  // namespace

void EfectosHabilidades::Start() {
  if (fondo) fondoReposo_ = fondo->transform().localPosition();
}

// --- Power-up 4: the bomb ------------------------------------------------------------------

GameObject* EfectosHabilidades::EnemigoMasAlto() const {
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

bool EfectosHabilidades::Disponibles() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  return gm && play_state::EnJuego() && gm->spawn < 4;
}

bool EfectosHabilidades::SoltarBomba() {
  if (!Disponibles()) return false;
  GameObject* objetivo = EnemigoMasAlto();
  if (!objetivo) return false;
  TanqueExplosivo* bomba = nullptr;
  for (TanqueExplosivo* b : bombas)
    if (Libre(b)) {
      bomba = b;
      break;
    }
  if (!bomba) return false;
  GameObject& g = bomba->gameObject();
  const Vector3 destino = objetivo->transform().position();
  g.transform().SetPosition({destino.x, destino.y + kAlturaCaida, destino.z});
  g.transform().SetRotation(0);
  g.SetActive(true);  // a first drop wakes the bomb's TanqueExplosivo
  if (bomba->spriteRenderer) bomba->spriteRenderer->sortingOrder = kOrdenBomba;
  if (CanvasGameManager* gm = CanvasGameManager::gm) gm->AudioEfectos(kSonidoBomba);
  TimedSequences::Start(g.handle(), Caida(bomba, objetivo->handle()));
  return true;
}

Sequence EfectosHabilidades::Caida(TanqueExplosivo* bomba, ObjectHandle objetivo) {
  Transform& t = bomba->transform();
  const Vector3 desde = t.position();
  Vector3 hasta = desde;
  for (float pasado = 0; pasado < kFallSeconds; pasado += Time::deltaTime) {
    // Onto the target where it is now: it may be sliding or falling itself. Once it is gone
    // (killed by something else) the bomb lands where it last was.
    if (const GameObject* o = objetivo.Get(); o && o->activeInHierarchy())
      hasta = o->transform().position();
    t.SetPosition(Mathf::Lerp(desde, hasta, Caer(pasado / kFallSeconds)));
    co_await Wait(0);
  }
  t.SetPosition(hasta);
  bomba->Tanque();
}

// --- Power-up 5: the quake -----------------------------------------------------------------

bool EfectosHabilidades::EmpezarTerremoto() {
  if (!Disponibles() || Temblando()) return false;
  if (CanvasGameManager* gm = CanvasGameManager::gm) gm->AudioEfectos(kSonidoTerremoto);
  temblor_ = TimedSequences::Start(gameObject().handle(), Temblor());
  return true;
}

bool EfectosHabilidades::Temblando() const {
  return TimedSequences::IsRunning(temblor_);
}

Sequence EfectosHabilidades::Temblor() {
  const int pulsos = static_cast<int>(kEarthquakeSeconds / kPulseSeconds + 0.5f);
  // To and fro: the first push starts the swing, each later one reverses it, and a last one
  // after the quake stops it, so no piece drifts away as a whole.
  for (int k = 0; k < pulsos; ++k) {
    const float lado = k % 2 == 0 ? 1.0f : -1.0f;
    Empujar({lado * kVaivenVelocidad * (k == 0 ? 1.0f : 2.0f), kSaltoVelocidad});
    if (fondo)
      fondo->transform().SetLocalPosition(fondoReposo_ + Vector3{lado * kVaivenFondo, 0, 0});
    co_await Wait(kPulseSeconds);
  }
  Empujar({(pulsos % 2 == 0 ? 1.0f : -1.0f) * kVaivenVelocidad, 0});
  if (fondo) fondo->transform().SetLocalPosition(fondoReposo_);
}

void EfectosHabilidades::Empujar(Vector2 empuje) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const ObjectPool* pool = gm ? gm->objectPooling : nullptr;
  if (!pool) return;
  EmpujarLista(pool->listBloques, empuje);
  EmpujarLista(pool->listEnemigos, empuje);
  EmpujarLista(pool->listaTanques, empuje);
  EmpujarLista(pool->listaObjectos, empuje);
}

void EfectosHabilidades::EmpujarLista(const std::vector<GameObject*>& piezas, Vector2 empuje) {
  for (GameObject* pieza : piezas) {
    if (!pieza || !pieza->activeInHierarchy()) continue;
    Rigidbody2D* rb = pieza->GetComponent<Rigidbody2D>();
    // Fixed pieces, and pieces already broken or dead (made kinematic), do not move.
    if (!rb || rb->isKinematic()) continue;
    rb->AddImpulse(empuje * rb->mass());
  }
}

// --- Cancelling ----------------------------------------------------------------------------

void EfectosHabilidades::Cancelar() {
  TimedSequences::Stop(temblor_);
  temblor_ = {};
  if (fondo) fondo->transform().SetLocalPosition(fondoReposo_);
  for (TanqueExplosivo* bomba : bombas) {
    if (!bomba || Libre(bomba)) continue;
    TimedSequences::StopOwnedBy(bomba->gameObject().handle());
    Tweens::KillOwnedBy(bomba->gameObject().handle());
    if (bomba->collider2d) Tweens::KillOwnedBy(bomba->collider2d->gameObject().handle());
    bomba->DesactivarGameObject();
  }
}

int EfectosHabilidades::BombasEnJuego() const {
  int n = 0;
  for (const TanqueExplosivo* bomba : bombas)
    if (bomba && !Libre(bomba)) ++n;
  return n;
}

void EfectosHabilidades::DescribeFields(FieldWriter& out) const {
  out.Refs("bombas", bombas);
  out.Ref("fondo", fondo);
  out.Bool("temblando", Temblando());
  out.Int("bombasEnJuego", BombasEnJuego());
}
