// AudiosSo: the configuration asset (sounds, backgrounds, grounds, piece and character looks,
// shop prices, preference-key parts and advertising identifiers).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/personajes.h"
#include "content/piece_looks.h"

struct AudioClip;
struct Sprite;

// Price in coins of one charge of a power-up.
struct CostosHabilidades {
  int32_t costo = 0;
};

struct AudiosSo {
  std::vector<const AudioClip*> audios;         // interface sounds by index
  std::vector<const AudioClip*> audiosEfectos;  // effect sounds; 21 + kind are the pick sounds
  // Level-button faces: [0] open without stars, [1..3] stars, [4] locked.
  std::vector<const Sprite*> spritesBotones;
  std::vector<const Sprite*> fondos;  // backgrounds, [numeroDeSuelo - 1] / [world - 1]
  std::vector<const Sprite*> suelos;  // grounds, [numeroDeSuelo - 1]
  std::vector<const SpritesSo*> contenedorTipoBloques;
  std::vector<const SpriteEnemigos*> contenedorTipoEnemigos;
  // [0..5] character kinds, [6..9] puffs of effect pool keys 1 to 4.
  std::vector<const Personajes*> personajes;
  std::vector<CostosHabilidades> costosHabilidades;  // [i]: price of power-up i + 1
  std::string nivelString = "Niveles";
  std::string scoreString = "scorestart";
  std::string appID;
  std::string rewardID;
};
