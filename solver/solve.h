// Solving one level: its opening judged for stability, then the shot search on a fork tree
// of the game, then the best attempt played to its end. The attempt comes back as a
// recording, so that --replay (or --script in a window) plays it again to the same hash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scripted_play/script.h"
#include "solver/level_result.h"
#include "solver/plan.h"
#include "solver/search.h"

struct Solution {
  LevelResult result;
  std::vector<PlannedShot> shots;  // the best attempt (empty when no shot launched)
  Ending ending;                   // where it ended
  int score = 0;                   // its score, won or not
  int crashes = 0;                 // shots the game died on
};

// Plays level `level` (1-based) in this process and its forks. The game must be prepared
// (ScriptedGame::Prepare); the level opens as a fresh run with settings.seed.
Solution SolveLevel(int level, const SearchSettings& settings);

// Why a level fails ("" when it passes): a level that moves before the first shot fails on
// that, whatever the search found; then a game that died on any shot, even beside a win; then
// no win.
std::string LevelFailure(bool stable, const std::string& openingReason, int crashes, bool won);

// The best attempt as a recording: the run's start (seed, level, screen), every frame's
// length, and each shot at the frame it began.
Script AttemptScript(int level, uint64_t seed, const Solution& solution);
