// FondosSo: a sprite sequence (explosions), also used as a plain sprite list.
#pragma once

#include <vector>

struct Sprite;
class SpriteRenderer;

struct FondosSo {
  std::vector<const Sprite*> fondos;      // frames in playing order
  const Sprite* spriteDefault = nullptr;  // owners put it back before playing again
  float velociadExplosion = 0;            // scaled seconds before each frame

  // Starts a timed sequence that shows fondos[0..n-1] on the renderer, one every
  // velociadExplosion seconds (the first after one wait), and returns at once. The last frame
  // stays. Not tied to the renderer's object: it runs until its end or TimedSequences::StopAll;
  // a renderer destroyed meanwhile must not be reached (see fondos_so.cpp).
  void Explosiones(SpriteRenderer& spriteRenderer) const;
};
