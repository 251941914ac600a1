// ObjectPool, effect pools: filling the keyed FIFO queues once and the spawns that cycle them.
// Every spawn takes the head and gives the same object back at the tail within the call, so
// the objects of a key are used in turn; nothing is made or destroyed after the filling.
#include <string>

#include "content/audios_so.h"
#include "content/contenedor_tipo_bloques.h"
#include "content/personajes.h"
#include "level_build/object_pool.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/timing/tween.h"
#include "play_shared/authored.h"
#include "play_shared/play_reports.h"
#include "slingshot/explosion_habilidad2.h"

namespace {
// Effect pool keys.
constexpr int32_t kParticulas = 0;
constexpr int32_t kHabilidad2 = 1;
constexpr int32_t kHabilidad3 = 2;
constexpr int32_t kHabilidad4 = 3;
constexpr int32_t kTrayectoria = 4;

constexpr float kEmpuje = 30;            // impulse scale of the ability-3 and ability-4 objects
constexpr float kVidaHabilidad3 = 6.0f;  // seconds before an ability-3 object is retired
constexpr float kVidaHabilidad4 = 5.0f;
constexpr int32_t kLookHabilidad3 = 7;  // puff looks (AudiosSo::personajes)
constexpr int32_t kLookHabilidad4 = 8;
constexpr int32_t kLookDesplazamiento = 5;  // puff look of key k is k + 5

// The object's own rigid body, or nullptr after an authoring error.
Rigidbody2D* Cuerpo(GameObject* g, int32_t key) {
  auto* rb = g->GetComponent<Rigidbody2D>();
  if (!rb) LogAuthoringError("ObjectPool: an object of pool %d has no Rigidbody2D", key);
  return rb;
}
}  // namespace

void ObjectPool::Awake() {
  PoolParticulas();
}

// --- Filling -------------------------------------------------------------------------------

void ObjectPool::PoolParticulas() {
  if (!niveles) {
    LogAuthoringError("ObjectPool: no level container is wired, no effect pool is made");
    return;
  }
  for (size_t i = 0; i < niveles->ObjectDictonary.size(); ++i) {
    const ObecjtPoolingDiccionario& d = niveles->ObjectDictonary[i];
    if (poolP.count(d.tag)) {
      LogAuthoringError("ObjectPool: ObjectDictonary[%zu] repeats tag %d; filling stops", i, d.tag);
      return;
    }
    const size_t size = d.size > 0 ? static_cast<size_t>(d.size) : 0;
    ObjectQueue queue(size);
    if (size > 0 && !d.prefap) {
      LogAuthoringError("ObjectPool: ObjectDictonary[%zu] (tag %d) has no template", i, d.tag);
      return;
    }
    for (size_t k = 0; k < size; ++k) {
      GameObject* copy = Instantiate(*d.prefap);
      if (!copy) break;
      copy->SetActive(false);
      queue.Enqueue(copy);
    }
    poolP.emplace(d.tag, std::move(queue));
  }
}

GameObject* ObjectPool::Tomar(int32_t key, const char* spawn) {
  auto it = poolP.find(key);
  if (it == poolP.end()) {
    LogAuthoringError("ObjectPool::%s: no effect pool has key %d", spawn, key);
    return nullptr;
  }
  GameObject* g = it->second.Dequeue();
  if (!g) LogAuthoringError("ObjectPool::%s: the effect pool of key %d is empty", spawn, key);
  return g;
}

void ObjectPool::Devolver(int32_t key, GameObject* object) {
  poolP[key].Enqueue(object);
}

// --- Spawns --------------------------------------------------------------------------------

void ObjectPool::SpawnParticulas(Vector3 posicion, Quaternion rotacion, int32_t tipoDeHabilidad) {
  GameObject* g = Tomar(kParticulas, "SpawnParticulas");
  if (!g) return;
  g->SetActive(true);
  g->transform().SetPosition(posicion);
  g->transform().SetRotation(rotacion.z);
  // The object goes back to the queue even when the look cannot be applied, so an authoring
  // error never shrinks the pool.
  const AudiosSo* config = play_reports::Configuration();
  if (!config) {
    LogAuthoringError("ObjectPool::SpawnParticulas: no configuration asset to take look %d from",
                      tipoDeHabilidad);
  } else if (const Personajes* look =
                 authored::Required(config->personajes, tipoDeHabilidad, "personajes")) {
    if (auto* ps = g->GetComponent<ParticleSystem>()) look->TipoDeParticula(*ps);
  }
  Devolver(kParticulas, g);
}

void ObjectPool::SpawnHabilidad2(Vector3 posicion, Quaternion rotacion, Vector2 addForce) {
  GameObject* g = Tomar(kHabilidad2, "SpawnHabilidad2");
  if (!g) return;
  if (auto* fragmento = g->GetComponent<ExplosionHabilidad2>()) {
    fragmento->ResetearValores();
    g->SetActive(true);
    g->transform().SetPosition(posicion);
    g->transform().SetRotation(rotacion.z);
    if (Rigidbody2D* rb = Cuerpo(g, kHabilidad2)) rb->AddImpulse(addForce);
  } else {
    LogAuthoringError("ObjectPool::SpawnHabilidad2: the fragment has no ExplosionHabilidad2");
  }
  Devolver(kHabilidad2, g);
}

void ObjectPool::SpawnHabilidad3(Vector3 posicion, Quaternion rotacion, int32_t y) {
  GameObject* g = Tomar(kHabilidad3, "SpawnHabilidad3");
  if (!g) return;
  g->SetActive(true);
  g->transform().SetPosition(posicion);
  g->transform().SetRotation(rotacion.z);
  if (Rigidbody2D* rb = Cuerpo(g, kHabilidad3)) rb->AddImpulse({kEmpuje, static_cast<float>(y)});
  // The timer belongs to the object, not to this spawn: it is not cancelled when the queue
  // hands the object out again, and retires it wherever it then is.
  ObjectHandle objeto = g->handle(), pool = gameObject().handle();
  Tweens::Sequence().InsertCallback(kVidaHabilidad3, [objeto, pool, rotacion] {
    GameObject* o = objeto.Get();
    GameObject* p = pool.Get();
    if (!o || !p) return;
    if (auto* self = p->GetComponent<ObjectPool>())
      self->DesactivarGameObjectHabilidades(o, o->transform().position(), rotacion,
                                            kLookHabilidad3);
  });
  Devolver(kHabilidad3, g);
}

void ObjectPool::SpawnHabilidad4(Vector3 posicion, float rotacion, Vector2 xy) {
  GameObject* g = Tomar(kHabilidad4, "SpawnHabilidad4");
  if (!g) return;
  g->SetActive(true);
  g->transform().SetPosition(posicion);
  g->transform().SetRotation(rotacion);
  if (Rigidbody2D* rb = Cuerpo(g, kHabilidad4)) rb->AddImpulse(xy * kEmpuje);
  ObjectHandle objeto = g->handle(), pool = gameObject().handle();
  Tweens::Sequence().InsertCallback(kVidaHabilidad4, [objeto, pool] {
    GameObject* o = objeto.Get();
    GameObject* p = pool.Get();
    if (!o || !p) return;
    if (auto* self = p->GetComponent<ObjectPool>())
      self->DesactivarGameObjectHabilidades(o, o->transform().position(), Quaternion::identity(),
                                            kLookHabilidad4);
  });
  Devolver(kHabilidad4, g);
}

void ObjectPool::SpwanTrayectoria(Vector3 posicion, bool activar) {
  GameObject* g = Tomar(kTrayectoria, "SpwanTrayectoria");
  if (!g) return;
  g->SetActive(activar);
  g->transform().SetPosition(posicion);
  Devolver(kTrayectoria, g);
}

// --- Retirement ----------------------------------------------------------------------------

void ObjectPool::DesactivarGameObjectHabilidades(GameObject* g, Vector3 posicion,
                                                 Quaternion rotacion, int32_t tipo) {
  SpawnParticulas(posicion, rotacion, tipo);
  if (g) g->SetActive(false);
}

void ObjectPool::DesactivarObjectosHabilidades() {
  for (int32_t key = kHabilidad2; key <= kTrayectoria; ++key) {
    auto it = poolP.find(key);
    if (it == poolP.end()) {
      LogAuthoringError("ObjectPool::DesactivarObjectosHabilidades: no effect pool has key %d",
                        key);
      continue;
    }
    ObjectQueue& queue = it->second;
    // One full turn of the queue: every object is visited once and the order is kept.
    const size_t count = queue.Count();
    for (size_t i = 0; i < count; ++i) {
      GameObject* g = queue.Dequeue();
      queue.Enqueue(g);
      if (g && g->activeSelf())
        DesactivarGameObjectHabilidades(g, g->transform().position(), Quaternion::identity(),
                                        key + kLookDesplazamiento);
    }
  }
}
