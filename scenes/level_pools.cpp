// The ObjectPool object of the gameplay scene.
#include "scenes/level_pools.h"

#include "content/game_content.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "platform/scene/game_object.h"

// Wires a new pool to its level data and parent objects, then shares it through the manager.
ObjectPool* BuildLevelPools(CanvasGameManager& gm, const GameContent* content) {
  GameObject* piezas = GameObject::Create("Piezas");
  GameObject* poolObject = GameObject::Create("ObjectPool");
  auto* pool = poolObject->AddComponent<ObjectPool>();
  // Points into content rather than copying it, so content must outlive the pool.
  pool->niveles = content ? &content->container : nullptr;
  pool->posicionRespawn = &piezas->transform();
  // Read once, so later changes to gm.enemigos don't reach the pool.
  pool->respawnEnemigos = gm.enemigos;
  gm.objectPooling = pool;
  return pool;
}
