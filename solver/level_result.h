// LevelResult: what proving one level found, as the validation report holds it, and the
// per-world summary of many.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct LevelResult {
  int level = 0;                // 1-based level number
  std::string file;             // its file, relative to the data folder
  bool passed = false;          // stable and won
  bool stable = false;          // stood by itself until the first shot
  float maxSpeed = 0;           // largest piece speed 6 s after opening, world units per second
  bool won = false;             // some attempt with the level's own characters won
  int shotsToWin = 0;           // characters the best win used (0: no win)
  int bestScore = 0;            // score of the best win (0: no win)
  int stars = 0;                // its stars (0: no win)
  int randomShots = 0;          // single random first shots tried ...
  int randomWins = 0;           // ... and how many of them won
  int shotsTried = 0;           // every shot the search played
  double simulatedSeconds = 0;  // game time the search played, over every shot tried
  double wallSeconds = 0;       // wall time the level took
  uint64_t hash = 0;            // state hash at the end of the best attempt (0: none)
  std::string failure;          // why the level fails; "" when it passes
};

nlohmann::ordered_json ToJson(const LevelResult& r);
// Reads what ToJson wrote. False when a field is missing or of the wrong type.
bool FromJson(const nlohmann::json& j, LevelResult& r);

struct WorldSummary {
  int world = 0;  // 1-based
  int levels = 0, passed = 0;
  double medianShotsToWin = 0;    // over the won levels (0: none won)
  double threeStarShare = 0;      // share of the levels whose best win has three stars
  double randomShotWinShare = 0;  // share of single random first shots that won
};

// One summary per world that has levels among `results`, in world order.
std::vector<WorldSummary> Summarize(const std::vector<LevelResult>& results);
// The summary as a fixed-width text table, one line per world and a total line.
std::string SummaryTable(const std::vector<LevelResult>& results);
