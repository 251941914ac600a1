// Personajes: a particle system takes a character's or puff's look.
#include "content/personajes.h"

void Personajes::TipoDeParticula(ParticleSystem& particula) const {
  p = &particula.main;
  p->startSize = MinMaxCurve(sizeParticulaInicial, sizeParticulaFinal);
  particula.textureSheetAnimation.SetSprite(0, spriteExplosion);
  p->startColor = MinMaxGradient(Color(particulaColorStart), Color(particulaColorEnd));
}
