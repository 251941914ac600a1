// ObjectPool, level construction: the four piece lists, their grow / place / retire / surplus
// steps and the three build sequences. The effect pools live in effect_pools.cpp.
#include "level_build/object_pool.h"

#include <algorithm>
#include <functional>

#include "content/contenedor_tipo_bloques.h"
#include "content/niveles_so.h"
#include "content/piece_looks.h"
#include "menu/level_manager.h"
#include "pieces/bloques.h"
#include "pieces/enemy.h"
#include "pieces/piece_life.h"
#include "pieces/tanque_explosivo.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/timing/tween.h"
#include "play_shared/authored.h"

namespace {
constexpr float kEntranceSeconds = 1.0f;  // decor entrance tweens
constexpr float kPrimeraConstruccion = 1.5f;
constexpr float kReconstruccion = 0.5f;
constexpr float kSobranteBloques = 0.5f;
constexpr float kSobranteEnemigos = 1.0f;  // enemies play a longer exit
constexpr float kSobranteTanques = 0.5f;
constexpr float kSobranteObjectos = 0.5f;
// From a placement to the renewal of the simulation: the moment the first pieces take their
// authored flags, before the blocks take theirs.
constexpr float kRenovacion = piece_life::kEnemyFlagSeconds;
static_assert(piece_life::kTankFlagSeconds == kRenovacion &&
              piece_life::kBlockFlagSeconds > kRenovacion);

// Template slots of ContenedorTipoBloques::prefapsObjectos.
constexpr int32_t kPlantillaBloque = 0;
// These indices must match the order of prefapsObjectos in the level container asset; a wrong slot
// shows up only later, when Pieza finds no matching component.
constexpr int32_t kPlantillaEnemigo = 1;
constexpr int32_t kPlantillaTanque = 2;
constexpr int32_t kPlantillaObjecto = 3;

// Creation spots: a whole number r drawn from [lo, hiExclusive) on one axis.
Vector3 SpotDerecha() {  // blocks come in from the right
  // The upper bound is exclusive, so y is a whole number from -7 to 16 while x stays at 45.
  return {45, static_cast<float>(Random::Range(-7, 17)), 0};
}
Vector3 SpotArriba() {  // enemies from above
  return {static_cast<float>(Random::Range(-3, 45)), 17, 0};
}
Vector3 SpotAbajo() {  // tanks and decor objects from below
  return {static_cast<float>(Random::Range(-3, 45)), -18, 0};
}

// Number of objects a placement may touch: the layout's count, capped by what the list holds.
size_t Alcance(size_t entries, const std::vector<GameObject*>& list) {
  // Both sides can be the smaller one. With 12 entries and 20 pooled objects, 12 are placed and
  // the other 8 are left to the surplus step; with 12 entries and only 9 objects, because growing
  // stopped early, 9 are placed and the last 3 entries are skipped.
  return std::min(entries, list.size());
}

// Deactivates list[n..end).
void DesactivarDesde(std::vector<GameObject*>& list, size_t n) {
  // When n is at or past the end of the list the loop does not run, so a layout larger than the
  // list needs no check by the caller.
  for (size_t i = n; i < list.size(); ++i)
    if (list[i]) list[i]->SetActive(false);
}

// The component T of a pooled object, or nullptr after an authoring error naming the list.
template <class T>
T* Pieza(GameObject* o, const char* list, size_t i, const char* component) {
  // A null object and an object without the component end in the same logged error, so callers
  // test only the returned pointer.
  T* t = o ? o->GetComponent<T>() : nullptr;
  if (!t) LogAuthoringError("ObjectPool: %s[%zu] has no %s", list, i, component);
  return t;
}

// Grows `list` with copies of `plantilla` up to n objects, each placed at spot(), given
// `parent` (world position kept) and deactivated; then calls place once. A list that is
// already long enough is placed at once.
void Crecer(std::vector<GameObject*>& list, const Template* plantilla, size_t n, Vector3 (*spot)(),
            Transform* parent, const std::function<void()>& place) {
  // Also covers a layout with no entries: n is 0, so place runs at once and its loop does nothing.
  if (list.size() >= n) {
    place();
    return;
  }
  if (!plantilla) return;  // the authoring error is already logged
  // Only the difference is created: a list of 8 with n = 12 gets four copies at indices 8 to 11,
  // and the older objects keep their index. If a copy fails, nothing is placed in this call, but
  // the copies already appended stay and the next call continues from them.
  while (list.size() < n) {
    GameObject* o = Instantiate(*plantilla);
    if (!o) return;
    list.push_back(o);
    o->transform().SetPosition(spot());
    if (parent) o->transform().SetParent(parent, true);
    // The copy stays inactive until the kind's For step activates it, so one that is never reached
    // by a placement is not shown.
    o->SetActive(false);
  }
  place();
}
}  // namespace

// --- Lookups -------------------------------------------------------------------------------

const NivelesSo* ObjectPool::NivelActual() const {
  if (!niveles) {
    LogAuthoringError("ObjectPool: no level container is wired");
    return nullptr;
  }
  // Levels count from 1 and the array from 0, so level 1 reads index 0. The value is not cached: a
  // delayed step uses the level that is current when it fires, not when it was scheduled.
  return authored::Required(niveles->niveles, LevelManager::nivel - 1, "niveles");
}

const Template* ObjectPool::Plantilla(int32_t index) const {
  // No error is logged here because the Pooling steps call NivelActual first, and that already
  // reports a missing container.
  if (!niveles) return nullptr;
  return authored::Required(niveles->prefapsObjectos, index, "prefapsObjectos");
}

void ObjectPool::Programar(float seconds, void (ObjectPool::*fn)()) {
  // Bound to the pool's object, so a callback never reaches a pool that is gone.
  ObjectHandle self = gameObject().handle();
  // Nothing cancels an earlier timeline, so two retirements in quick succession run the step
  // twice. The surplus steps tolerate this: they read the current count again and deactivating an
  // object a second time changes nothing.
  Tweens::Sequence().InsertCallback(seconds, [self, fn] {
    if (GameObject* go = self.Get())
      if (auto* pool = go->GetComponent<ObjectPool>()) (pool->*fn)();
  });
}

// --- Calls from the manager ----------------------------------------------------------------

void ObjectPool::IniciarPooling() {
  TimedSequences::Start(gameObject().handle(), LlamarInicio());
}

void ObjectPool::ResetearTodos() {
  // Retirement runs at once, within this call; only the placing waits for the sequence.
  DesactivarTodos();
  TimedSequences::Start(gameObject().handle(), Reiniciar());
}

void ObjectPool::SiguienteNivelTodos() {
  // The level number must already be the new one here, since the surplus steps scheduled by this
  // call cut each list at the count of the level they read.
  DesactivarTodos();
  TimedSequences::Start(gameObject().handle(), NivelTodos());
}

void ObjectPool::DesactivarTodos() {
  DesactivarPoolingBloques();
  DesactivarEnemigos();
  DesactivarTanques();
  DesactivarObjectos();
}

Sequence ObjectPool::LlamarInicio() {
  co_await Wait(kPrimeraConstruccion);
  PoolingBloques();
  PoolingEnemigos();
  PoolingTanques();
  PoolingObjectos();
  TimedSequences::Start(gameObject().handle(), RenewWhenPlaced());
}

Sequence ObjectPool::Reiniciar() {
  co_await Wait(kReconstruccion);
  ForBloques();
  ForTanques();
  ForObjectos();
  ForEnemigos();
  TimedSequences::Start(gameObject().handle(), RenewWhenPlaced());
}

Sequence ObjectPool::NivelTodos() {
  co_await Wait(kReconstruccion);
  PoolingBloques();
  PoolingEnemigos();
  PoolingTanques();
  PoolingObjectos();
  TimedSequences::Start(gameObject().handle(), RenewWhenPlaced());
}

Sequence ObjectPool::RenewWhenPlaced() {
  // Started after every piece's own flag sequence, with the same wait: it resumes in the same
  // frame, after them.
  co_await Wait(kRenovacion);
  renewalOrder_.clear();
  for (const std::vector<GameObject*>* list :
       {&listBloques, &listEnemigos, &listaTanques, &listaObjectos}) {
    for (GameObject* o : *list) {
      if (!o) continue;
      renewalOrder_.push_back(o);
      // Awake or asleep, a held piece stands still; which of the two it is depends on whether
      // its entrance moved it, so every one starts asleep.
      Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
      if (rb && rb->isKinematic() && o->activeInHierarchy()) rb->Sleep();
    }
  }
  Physics2D::Renew(renewalOrder_);
}

// --- Grow ----------------------------------------------------------------------------------

void ObjectPool::PoolingBloques() {
  const NivelesSo* nivel = NivelActual();
  if (!nivel) return;
  const size_t n = nivel->posicioneses.size();
  // The template is looked up only when the list must grow. A list that is long enough passes
  // nullptr, which Crecer never reads in that case, so a missing template logs no error when no
  // copy is needed.
  Crecer(listBloques, listBloques.size() >= n ? nullptr : Plantilla(kPlantillaBloque), n,
         SpotDerecha, posicionRespawn, [this] { ForBloques(); });
}

void ObjectPool::PoolingEnemigos() {
  const NivelesSo* nivel = NivelActual();
  if (!nivel) return;
  const size_t n = nivel->posicionesEnemigos.size();
  // Enemies stay at the scene's root until they are placed into the container.
  Crecer(listEnemigos, listEnemigos.size() >= n ? nullptr : Plantilla(kPlantillaEnemigo), n,
         SpotArriba, nullptr, [this] { ForEnemigos(); });
}

void ObjectPool::PoolingTanques() {
  const NivelesSo* nivel = NivelActual();
  if (!nivel) return;
  const size_t n = nivel->posicionesTanques.size();
  Crecer(listaTanques, listaTanques.size() >= n ? nullptr : Plantilla(kPlantillaTanque), n,
         SpotAbajo, posicionRespawn, [this] { ForTanques(); });
}

void ObjectPool::PoolingObjectos() {
  const NivelesSo* nivel = NivelActual();
  if (!nivel) return;
  const size_t n = nivel->posicionesObjectos.size();
  Crecer(listaObjectos, listaObjectos.size() >= n ? nullptr : Plantilla(kPlantillaObjecto), n,
         SpotAbajo, posicionRespawn, [this] { ForObjectos(); });
}

// --- Place ---------------------------------------------------------------------------------

void ObjectPool::ForBloques() {
  const NivelesSo* nivel = NivelActual();
  if (!nivel) return;
  const size_t n = Alcance(nivel->posicioneses.size(), listBloques);
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = listBloques[i];
    auto* bloque = Pieza<Bloques>(o, "listBloques", i, "Bloques");
    // One object without its component ends the pass, so the later blocks are not placed;
    // retirement, in contrast, goes on to the next object.
    if (!bloque) return;
    const PosicionesBloques& e = nivel->posicioneses[i];
    o->SetActive(true);
    bloque->AnimacionEntrada(e.posicionesObjectos, e.rotacionesObjectosZ, e.sizeObjectos,
                             e.isKinematic, e.tipoDeBloque, e.congelarRotacionZ);
  }
}

void ObjectPool::ForEnemigos() {
  const NivelesSo* nivel = NivelActual();
  if (!nivel) return;
  const size_t n = Alcance(nivel->posicionesEnemigos.size(), listEnemigos);
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = listEnemigos[i];
    auto* enemigo = Pieza<Enemy>(o, "listEnemigos", i, "Enemy");
    if (!enemigo) return;
    const PosicionesEnemigos& e = nivel->posicionesEnemigos[i];
    // Done at each placement, not at creation, because new enemies have no container yet. Keeping
    // the world position lets the entrance start from where the enemy stands.
    if (respawnEnemigos) o->transform().SetParent(respawnEnemigos, true);
    o->SetActive(true);
    enemigo->AnimacionEntrada(e.posicionesEnemigos, e.isKinematic, e.tipoDeEnemigo);
  }
}

void ObjectPool::ForTanques() {
  const NivelesSo* nivel = NivelActual();
  if (!nivel) return;
  const size_t n = Alcance(nivel->posicionesTanques.size(), listaTanques);
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = listaTanques[i];
    auto* tanque = Pieza<TanqueExplosivo>(o, "listaTanques", i, "TanqueExplosivo");
    if (!tanque) return;
    const PosicionesTanques& e = nivel->posicionesTanques[i];
    // A tank that blew up in the last try enters whole.
    tanque->DesactivarGameObject();
    // Activation follows the reset, so the tank enters active whatever state the reset leaves it
    // in.
    o->SetActive(true);
    tanque->AnimacionEntrada(e.posicionesTanques, e.rotacionTanques, e.isKinematic);
  }
}

void ObjectPool::ForObjectos() {
  const NivelesSo* nivel = NivelActual();
  if (!nivel) return;
  const size_t n = Alcance(nivel->posicionesObjectos.size(), listaObjectos);
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = listaObjectos[i];
    if (!o) return;
    const PosicionesObjectos& e = nivel->posicionesObjectos[i];
    o->SetActive(true);
    Tweens::Move(o->transform(), e.posicionesObjectos, kEntranceSeconds);
    Tweens::LocalRotate(o->transform(), e.rotacionObjectosZ, kEntranceSeconds,
                        RotateMode::kShortest);
    o->transform().SetLocalScale(e.sizeObjectos);
    const SpritesObjectos* k = authored::Required(niveles->contenedorTipoObjectos, e.tipoDeSprite,
                                                  "contenedorTipoObjectos");
    if (!k) return;
    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->sprite = k->sprite;
    if (auto* box = o->GetComponent<BoxCollider2D>()) {
      box->SetEnabled(k->boxColider);
      box->size = k->boxColiderSize;
    }
    if (auto* edge = o->GetComponent<EdgeCollider2D>()) edge->SetEnabled(k->edgeColider);
  }
}

// --- Retire --------------------------------------------------------------------------------

void ObjectPool::DesactivarPoolingBloques() {
  // Every pooled block gets the exit call, including those beyond the current layout that are
  // already inactive.
  for (size_t i = 0; i < listBloques.size(); ++i)
    if (auto* bloque = Pieza<Bloques>(listBloques[i], "listBloques", i, "Bloques"))
      bloque->AnimacionSalida();
  if (!listBloques.empty()) Programar(kSobranteBloques, &ObjectPool::DesactivarGameObjectB);
}

void ObjectPool::DesactivarEnemigos() {
  for (size_t i = 0; i < listEnemigos.size(); ++i)
    if (auto* enemigo = Pieza<Enemy>(listEnemigos[i], "listEnemigos", i, "Enemy"))
      enemigo->AnimacionSalida();
  // Enemies inside the new layout may be placed again before this fires; they are unaffected, as
  // only indices from the layout's count upward are deactivated.
  if (!listEnemigos.empty()) Programar(kSobranteEnemigos, &ObjectPool::DesactivarGameObjectE);
}

void ObjectPool::DesactivarTanques() {
  for (GameObject* o : listaTanques) {
    if (!o) continue;
    // Tanks get no exit animation here. Without the box they stop colliding through it, and as
    // kinematic bodies they do not fall while they wait; the entrance is later given the layout's
    // own kinematic flag.
    if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->SetKinematic(true);
  }
  if (!listaTanques.empty()) Programar(kSobranteTanques, &ObjectPool::DesactivarGameObjectT);
}

void ObjectPool::DesactivarObjectos() {
  for (GameObject* o : listaObjectos) {
    if (!o) continue;
    if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (auto* edge = o->GetComponent<EdgeCollider2D>()) edge->SetEnabled(false);
  }
  if (!listaObjectos.empty()) Programar(kSobranteObjectos, &ObjectPool::DesactivarGameObjectO);
}

// --- Surplus -------------------------------------------------------------------------------

void ObjectPool::DesactivarGameObjectB() {
  // For example, with 20 pooled blocks and a new level of 12, objects 12 to 19 are deactivated and
  // 0 to 11 are left to ForBloques. Without a level asset nothing is deactivated.
  if (const NivelesSo* nivel = NivelActual())
    DesactivarDesde(listBloques, nivel->posicioneses.size());
}

void ObjectPool::DesactivarGameObjectE() {
  if (const NivelesSo* nivel = NivelActual())
    DesactivarDesde(listEnemigos, nivel->posicionesEnemigos.size());
}

void ObjectPool::DesactivarGameObjectT() {
  if (const NivelesSo* nivel = NivelActual())
    DesactivarDesde(listaTanques, nivel->posicionesTanques.size());
}

void ObjectPool::DesactivarGameObjectO() {
  if (const NivelesSo* nivel = NivelActual())
    DesactivarDesde(listaObjectos, nivel->posicionesObjectos.size());
}

// --- State dump ----------------------------------------------------------------------------

void ObjectPool::DescribeFields(FieldWriter& out) const {
  out.Refs("listBloques", listBloques);
  out.Ref("posicionRespawn", posicionRespawn);
  out.Refs("listEnemigos", listEnemigos);
  out.Ref("respawnEnemigos", respawnEnemigos);
  out.Refs("listaTanques", listaTanques);
  out.Refs("listaObjectos", listaObjectos);
  out.BeginObject("poolP");
  // The map iterates in ascending key order, so the pools are written in the same order in each
  // dump.
  for (const auto& [key, queue] : poolP) {
    out.BeginArray(std::to_string(key));
    // Peek reads by position without taking the object out, so a dump leaves the queue's turn
    // order as it was.
    for (size_t i = 0; i < queue.Count(); ++i) out.RefValue(queue.Peek(i));
    out.EndArray();
  }
  out.EndObject();
}
