// LevelOutcome: where the level being played stands, as the level manager alone works it out
// (CanvasGameManager::Outcome) and as everything outside level play reads it: the script player
// and the state hash, the solver, the soak, the tools and the tests.
#pragma once

#include <cstdint>

class GameObject;

struct LevelOutcome {
  int32_t score = 0;           // points of the current attempt
  int32_t enemiesLeft = 0;     // live enemies (children of the enemies container)
  int32_t charactersLeft = 0;  // characters not yet launched (spawn)
  // The character in the slingshot or the next to go there; nullptr once all have flown.
  GameObject* currentProjectile = nullptr;
  bool won = false;   // a character has been launched and no enemy is left
  bool lost = false;  // the lose panel is up
};
