// The game's state as scripts, dumps and hashes see it: the dump's statics, the values the
// state hash mixes in after the scene name, and a short status of the level being played.
#pragma once

#include <cstdint>

class FieldWriter;
class StateHasher;

// The "statics" of a state dump: level number, progress, the manager and its score,
// characters left and live enemies.
void WriteGameStatics(FieldWriter& w);
// Score, coins, power-up charges, level number, characters left, live enemies and the time
// scale, in that order (0 for the manager's values outside the gameplay scene).
void HashGameStatics(StateHasher& h);
// StateHash (platform/inspect) with the game's statics.
uint64_t GameStateHash();

struct GameStatus {
  bool inLevel = false;    // the gameplay scene is open
  int level = 0;           // LevelManager::nivel
  int score = 0;           // points of the current attempt
  int enemiesLeft = 0;     // live enemies (children of the enemies container)
  int charactersLeft = 0;  // characters not yet launched (spawn)
  bool won = false;        // a character has been launched and no enemy is left
  bool lost = false;       // the lose panel is up
  float timeScale = 1;     // 1 live, 0.99 play lock, 0 paused
  int frame = 0;           // frames completed
  double time = 0;         // unscaled seconds since start
};
GameStatus ReadGameStatus();
