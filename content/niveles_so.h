// The layout of one level and its placement records.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

struct Template;

struct PosicionesBloques {
  Vector3 posicionesObjectos;      // world position the block glides to
  float rotacionesObjectosZ = 0;   // degrees
  Vector3 sizeObjectos;            // local scale, applied at once
  bool isKinematic = false;        // kinematic flag once the entrance is over
  int32_t tipoDeBloque = 0;        // AudiosSo::contenedorTipoBloques index
  bool congelarRotacionZ = false;  // freezes the body's rotation
};

struct PosicionesEnemigos {
  Vector3 posicionesEnemigos;  // world position the enemy glides to
  int32_t tipoDeEnemigo = 0;   // AudiosSo::contenedorTipoEnemigos index
  bool isKinematic = false;
};

struct PosicionesTanques {
  Vector3 posicionesTanques;  // world position the tank glides to
  float rotacionTanques = 0;  // degrees
  bool isKinematic = false;
};

struct PosicionesObjectos {
  Vector3 posicionesObjectos;   // world position the object glides to
  float rotacionObjectosZ = 0;  // degrees
  Vector3 sizeObjectos;         // local scale, applied at once
  int32_t tipoDeSprite = 0;     // ContenedorTipoBloques::contenedorTipoObjectos index
};

// One queue entry: character kind 0 to 5 (look index, ability kind, pick sound 21 + kind).
struct TipoDePersonaje {
  int32_t tipoDePersonaje = 0;
};

struct NivelesSo {
  std::vector<PosicionesBloques> posicioneses;
  std::vector<PosicionesEnemigos> posicionesEnemigos;  // its size is the initial enemy count
  std::vector<PosicionesTanques> posicionesTanques;
  std::vector<PosicionesObjectos> posicionesObjectos;
  Vector3 camaraInicial;      // only x is read: camera home x is camaraInicial.x + 5
  float sizeCamera = 12.5f;   // orthographic size at the start of the level
  int32_t numeroDeSuelo = 0;  // 1-based: AudiosSo::fondos / suelos [numeroDeSuelo - 1]
  Vector3 posicionHonda;      // where the slingshot comes to rest
  std::vector<TipoDePersonaje> tipoDePersonajes;  // first four entries are used
  const Template* prefapSpriteShape = nullptr;    // terrain; nullptr: no terrain piece
  bool ultimoNivel = false;                       // winning it hides the next-level button
};
