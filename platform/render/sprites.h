// Sprites: the sprite library. Each picture is read once from
// Assets::Root()/sprites/<name>.png; its size is known without a renderer, so game logic and
// headless tests see real sizes. Per-sprite settings come from sprites/sprites.json:
// {"name": {"pixelsPerUnit": 100, "pivot": [0.5, 0.5]}} (defaults: 100 px per unit, centre).
#pragma once

#include <string>

#include "platform/render/sprite.h"

struct SDL_Surface;

struct Sprites {
  // The sprite with that name, loaded on first use; nullptr (logged once per name) when the
  // file is missing or unreadable. The pointer stays valid until Clear.
  static const Sprite* Get(const std::string& name);
  // A 4x4 white sprite made in memory (plain rectangles, particles without a picture).
  static const Sprite* White();
  // Forgets every sprite (tests that switch the assets root). Textures go with them.
  static void Clear();
  // Number of sprites loaded so far.
  static int LoadedCount();

  // For the renderer: the pixels of a sprite's picture (owned by the library).
  static SDL_Surface* Pixels(const Sprite& sprite);
};
