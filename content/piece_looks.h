// Looks of the level pieces: block kinds, enemy kinds and decor kinds. Plain authored records,
// shared read-only; an empty sprite slot is nullptr.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

struct Sprite;

// One block kind (indexed by PosicionesBloques::tipoDeBloque).
struct SpritesSo {
  const Sprite* spriteBase = nullptr;    // intact look, set at every entrance
  const Sprite* spriteDamage = nullptr;  // look after a hurting, non-breaking contact
  int32_t audioImpacto = 0;              // AudiosSo::audiosEfectos index of such a contact
  int32_t audioexplosion = 0;            // AudiosSo::audiosEfectos index when it breaks
  int32_t numeroExplosion = 0;           // carried, never read
  // Break speed (world units per second): a contact with squared relative speed above
  // velociad * velociad breaks the block.
  int32_t velociad = 0;
  bool desactivarExplosiones = false;  // ignores tank blast zones
  bool polyColider = false;
  bool circleColider = false;
  bool boxColider = false;
  Vector2 boxColiderSize;       // world units, applied even when the box is off
  int32_t spriteParticula = 0;  // frame of Bloques::spritesDeParticulas used for its debris
  // How the kind moves once physics has it: its colliders' friction (0 slides like ice) and
  // bounciness (0 stops dead, toward 1 a rubber that throws back what hits it), and its body's
  // gravity scale (below 0 it rises as soon as nothing holds it down).
  float friction = 0.4f;
  float bounciness = 0;
  float gravityScale = 1;
};

// One enemy kind (indexed by PosicionesEnemigos::tipoDeEnemigo).
struct SpriteEnemigos {
  const Sprite* sprite = nullptr;
  float rotacionZ = 0;  // degrees, set at the entrance
  bool circleColider = false;
  bool boxColider = false;
  Vector2 boxColiderSize;  // world units
  // Radius of the circle collider (world units), the body disc of the kind's picture.
  float circleColiderRadius = 0.5f;
};

// One decor kind (indexed by PosicionesObjectos::tipoDeSprite).
struct SpritesObjectos {
  const Sprite* sprite = nullptr;
  bool boxColider = false;
  Vector2 boxColiderSize;  // world units
  bool edgeColider = false;
};
