// Personajes: the look of a character kind or of a vanishing puff, and how a particle system
// takes that look.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/particle_system.h"

struct Sprite;

struct Personajes {
  // [0] at rest, [2] just launched, [3] in flight, [4] after a contact; [1] unread.
  std::vector<const Sprite*> sprites;
  Color32 colorTrailRenderStart;
  Color32 colorTrailRenderEnd;
  Color32 particulaColorStart;  // particle start colours are drawn between these two
  Color32 particulaColorEnd;
  const Sprite* spriteExplosion = nullptr;  // particle texture
  float sizeParticulaInicial = 0;           // particle start size bounds (world units)
  float sizeParticulaFinal = 0;
  // Scratch slot written by TipoDeParticula; not authored, no state kept between calls.
  mutable ParticleSystem::MainModule* p = nullptr;
  std::vector<Vector3> posiciones;  // kind 4: offsets of the eight ability objects
  std::vector<float> rotaciones;    // kind 4: their z rotations (degrees)

  // Gives the particle system this look: start size random between the two sizes, frame 0 of
  // the texture sheet = spriteExplosion, start colour random between the two colours. Does not
  // play, stop or clear it.
  void TipoDeParticula(ParticleSystem& particula) const;
};
