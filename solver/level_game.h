// LevelGame: the solver's side of the game. It plays one level in this process through
// scripted play (ScriptedGame: the real input layer, the same player as --script), watches the
// pieces every frame and reads the level between shots. Each process of the solver's fork tree
// holds one, at the decision point it reached.
#pragma once

#include <cstdint>
#include <string>

#include "scripted_play/scripted_game.h"
#include "solver/aim.h"
#include "solver/piece_watch.h"
#include "solver/plan.h"
#include "solver/stability.h"

class LevelGame {
 public:
  // Opens `level` (1-based) with the random source seeded by `seed`, at kSolverDt frames.
  // The game must be prepared (ScriptedGame::Prepare). False when the level does not open.
  bool Start(int level, uint64_t seed);
  // The opening: kStabilitySeconds with no input, judged (see stability.h).
  StabilityReport PlayOpening();

  // The level as it stands now.
  DecisionPoint Read() const;
  // The slingshot the next shot leaves from.
  Slingshot Model() const;

  // Plays one shot from here: the tap, the pull and release, the ability press, then the
  // flight until the level is won, the pieces are at rest, or at most 9 s after the release.
  ShotResult Play(const PlannedShot& shot);
  // The end of an attempt: a won one runs on until the win buttons are up. Returns the frames
  // run since the start and the state hash there.
  Ending Finish();

  // The view while aiming: the screen resized to width x height, character 1 loaded and the
  // camera left to settle; returns how many standing enemies are not wholly on screen.
  int EnemiesOffScreenWhileAiming(int width, int height);

  // The fork tree's step: {"shot": PlannedShot} -> ShotResult, {"finish": true} -> Ending,
  // {"aimView": [width, height]} -> {"offScreen": n}, {"hudView": [width, height]} ->
  // {"hudCovered": n, "hudFirst": "..."} (see hud_cover.h).
  std::string Step(const std::string& request);

  const ScriptedGame& game() const { return game_; }

 private:
  void Frame();
  bool CharacterResting() const;

  ScriptedGame game_;
  PieceWatch watch_;
  int level_ = 0;
};
