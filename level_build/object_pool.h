// ObjectPool: builds the current level's pieces from its layout and takes them down again, and
// owns the effect pools. Four lists of pooled pieces (blocks, enemies, tanks, decor objects):
// object i of a kind always carries entry i of that kind's placement list; a list grows one
// template copy at a time to the largest count this scene visit has needed and never shrinks.
// The effect pools are FIFO queues keyed 0 (particle burst), 1 (ability-2 fragment), 2 and 3
// (ability-3 and ability-4 objects) and 4 (trajectory dot), filled once at creation; every
// spawn takes the head and gives it back at the tail.
//
// The current level asset is niveles->niveles[LevelManager::nivel - 1], read afresh at each
// step. Waits and delays run in scaled time.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "level_build/object_queue.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/timing/timed_sequence.h"

class GameObject;
class Transform;
struct ContenedorTipoBloques;
struct NivelesSo;
struct Template;

class ObjectPool : public Component {
 public:
  // Fields in their authored order.
  std::vector<GameObject*> listBloques;   // pooled blocks, copies of prefapsObjectos[0]
  Transform* posicionRespawn = nullptr;   // parent of pooled blocks, tanks and decor objects
  std::vector<GameObject*> listEnemigos;  // pooled enemies, copies of prefapsObjectos[1]
  // The enemies container (== CanvasGameManager::enemigos): placed enemies are its children.
  Transform* respawnEnemigos = nullptr;
  std::vector<GameObject*> listaTanques;   // pooled tanks, copies of prefapsObjectos[2]
  std::vector<GameObject*> listaObjectos;  // pooled decor objects, copies of prefapsObjectos[3]
  const ContenedorTipoBloques* niveles = nullptr;  // the level container
  std::map<int32_t, ObjectQueue> poolP;            // effect pools by key; filled in Awake

  // Creation: fills the effect pools (PoolParticulas), before any Start of the scene.
  void Awake() override;

  // --- Level construction (called by CanvasGameManager) -------------------------------------
  // First build of the scene visit: LlamarInicio (grow and place every kind 1.5 s later).
  void IniciarPooling();
  // Restart: retires every piece, then Reiniciar (place again 0.5 s later, no growing).
  void ResetearTodos();
  // Next level (LevelManager::nivel already raised): retires every piece, then NivelTodos
  // (grow and place 0.5 s later).
  void SiguienteNivelTodos();
  // Retires blocks, enemies, tanks and decor objects, in that order.
  void DesactivarTodos();

  // Grow: appends template copies (inactive, at the kind's creation spot) until the list holds
  // the current level's count, then places the kind once.
  void PoolingBloques();
  void PoolingEnemigos();
  void PoolingTanques();
  void PoolingObjectos();
  // Place: brings objects 0..n-1 in with entries 0..n-1 of the current layout, in one pass
  // (never past the end of the list).
  void ForBloques();
  void ForEnemigos();
  void ForTanques();
  void ForObjectos();
  // Retire: plays every pooled object's exit, then schedules the kind's surplus step (0.5 s;
  // enemies 1 s). An empty list schedules nothing.
  void DesactivarPoolingBloques();
  void DesactivarEnemigos();
  void DesactivarTanques();
  void DesactivarObjectos();
  // Surplus: deactivates the objects from the current level's count to the end of the list.
  void DesactivarGameObjectB();
  void DesactivarGameObjectE();
  void DesactivarGameObjectT();
  void DesactivarGameObjectO();

  // --- Effect pools ------------------------------------------------------------------------
  // Fills poolP from niveles->ObjectDictonary: `size` inactive copies of `prefap` per `tag`, in
  // order. A repeated tag is an authoring error and stops the filling there.
  void PoolParticulas();
  // Key 0: a burst at the world pose with the look AudiosSo::personajes[tipoDeHabilidad].
  void SpawnParticulas(Vector3 posicion, Quaternion rotacion, int32_t tipoDeHabilidad);
  // Key 1: resets the fragment, activates and places it, then applies the impulse addForce.
  void SpawnHabilidad2(Vector3 posicion, Quaternion rotacion, Vector2 addForce);
  // Key 2: places the object and pushes it with (30, y); it is retired with look 7 after 6 s.
  void SpawnHabilidad3(Vector3 posicion, Quaternion rotacion, int32_t y);
  // Key 3: places the object turned by `rotacion` degrees and pushes it with xy * 30; retired
  // with look 8 after 5 s.
  void SpawnHabilidad4(Vector3 posicion, float rotacion, Vector2 xy);
  // Key 4: moves the next trajectory dot to posicion and shows or hides it.
  void SpwanTrayectoria(Vector3 posicion, bool activar);
  // A puff of look tipo at the pose, then g deactivated (whatever state g is in).
  void DesactivarGameObjectHabilidades(GameObject* g, Vector3 posicion, Quaternion rotacion,
                                       int32_t tipo);
  // Retires every active object of keys 1 to 4 with a puff of look key + 5; the queues keep
  // their order.
  void DesactivarObjectosHabilidades();

  void DescribeFields(FieldWriter& out) const override;

 private:
  // The current level asset, or nullptr after an authoring error.
  const NivelesSo* NivelActual() const;
  // The template prefapsObjectos[index], or nullptr after an authoring error.
  const Template* Plantilla(int32_t index) const;
  // Takes the head of key's queue; nullptr with an authoring error when the key has no queue
  // or its queue is empty. The caller gives it back with Devolver.
  GameObject* Tomar(int32_t key, const char* spawn);
  void Devolver(int32_t key, GameObject* object);
  // Schedules fn after `seconds` on a tween timeline with a single callback.
  void Programar(float seconds, void (ObjectPool::*fn)());

  Sequence LlamarInicio();
  Sequence Reiniciar();
  Sequence NivelTodos();
  // Started by each build once its pieces are placed: when the enemies and tanks have taken their
  // authored flags and nothing has moved under physics yet, the pieces held kinematic are put to
  // sleep and the simulation is made afresh with the pieces in pool order, so that an attempt
  // plays out the same whatever the pool and the simulation went through before it.
  Sequence RenewWhenPlaced();
  std::vector<GameObject*> renewalOrder_;  // scratch of RenewWhenPlaced
};
