// Sprites: the sprite library. Each picture is read once from
// Assets::Root()/sprites/<name>.png; its size is known without a renderer, so game logic and
// headless tests see real sizes. Per-sprite settings come from sprites/sprites.json:
// {"name": {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [l, b, r, t]}} (defaults:
// 100 px per unit, centre, no border), read by the rules of every data file.
#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite.h"

struct SDL_Surface;

// One entry of sprites.json.
struct SpriteSettings {
  float pixelsPerUnit = 100;     // 1..10000
  Vector2 pivot{0.5f, 0.5f};     // each -1..2
  int border[4] = {0, 0, 0, 0};  // pixels kept unstretched: left, bottom, right, top
};

struct Sprites {
  // The sprite with that name, loaded on first use; nullptr (logged once per name) when the
  // file is missing, is not a regular file (it is never opened then) or fails
  // png_file::Check (no pixels are decoded here). The pointer stays valid until Clear.
  static const Sprite* Get(const std::string& name);
  // Why Get gave nullptr for name: "sprites/<name>.png <problem>", or "" when there is no
  // such file (or Get has not been asked).
  static std::string Problem(const std::string& name);
  // Every problem of sprites.json: its reading, and each entry checked against its picture
  // (which must exist, and hold the borders). Entries with a problem keep the defaults.
  static const std::vector<std::string>& SettingsProblems();
  // Decodes the sprite's picture once, for a check, and frees the pixels again unless a
  // renderer already holds them. "" when it decodes, else the problem.
  static std::string DecodeProblem(const Sprite& sprite);
  // A 4x4 white sprite made in memory (plain rectangles, particles without a picture).
  static const Sprite* White();
  // Forgets every sprite (tests that switch the assets root). Textures go with them.
  static void Clear();
  // Number of sprites loaded so far.
  static int LoadedCount();
  // Every name Get was asked for since the last Clear, loaded or not, sorted.
  static std::vector<std::string> AskedNames();

  // For the renderer: the pixels of a sprite's picture (owned by the library).
  static SDL_Surface* Pixels(const Sprite& sprite);
  // Starts decoding these sprites' pictures on a thread of its own (the first frame's, while
  // the window is made), one batch at a time. The next Pixels, DecodeProblem, DecodeAhead or
  // Clear waits for the batch and keeps its pixels, the same a decode on first draw gives; a
  // picture that fails is decoded again (and reported) on its first draw.
  static void DecodeAhead(const std::vector<const Sprite*>& sprites);
};
