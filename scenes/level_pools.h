// The gameplay scene's level builder: the ObjectPool object with the pieces' parent, wired to
// the manager and to its enemies container.
#pragma once

class CanvasGameManager;
class ObjectPool;
struct GameContent;

// Makes the ObjectPool object (call inside the scene build, after gm.enemigos exists, so the
// effect pools are filled once the scene is wired): niveles = content's container,
// posicionRespawn = a new "Piezas" object, respawnEnemigos = gm.enemigos; sets
// gm.objectPooling. Without content the pool has no container and builds nothing.
ObjectPool* BuildLevelPools(CanvasGameManager& gm, const GameContent* content);
