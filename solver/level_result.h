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
  int shotsBeforeWin = 0;       // ... of them until its first three-star win (all: none)
  double simulatedSeconds = 0;  // game time the search played, over every shot tried
  double wallSeconds = 0;       // wall time the level took
  uint64_t hash = 0;            // state hash at the end of the best attempt (0: none)
  std::string failure;          // why the level fails; "" when it passes

  int enemies = 0, blocks = 0;  // placements of the level file
  // The best win's first shot moved by +1 degree, by -1 degree and to 97 % of its pull: true
  // where that shot still kills as many enemies and the later shots, searched again, still win
  // with the same stars.
  bool turnUpKept = false, turnDownKept = false, shortPullKept = false;
  // Whether a three-star win also starts with a first shot of the other arc: a lob (45 degrees
  // or steeper) when the best win's first shot is direct, a direct shot when it is a lob.
  bool otherArcWins = false;
  // Standing enemies outside the view while the first character sits in the slingshot, with
  // the view at 16:9 and at 16:10 (-1: not measured).
  int offScreenWide = -1, offScreenNarrow = -1;
  // Standing pieces the HUD covers a part of in the opening view at 16:9 (-1: not measured),
  // and the first of them ("block 3 under Hud puntos").
  int hudCovered = -1;
  std::string hudFirst;

  // A win that holds when the first shot slips by a degree or 3 % of pull.
  bool FairFirstShot() const { return won && turnUpKept && turnDownKept && shortPullKept; }
  // Whether some win that used all four characters can reach three stars (the best such win:
  // every enemy but the last to the first character, and block points).
  bool EveryCharacterThreeStars() const;
  // How hard the level proved: the characters its best win used, plus the share of random
  // first shots that failed, plus the solver's effort (shots tried before its first three-star
  // win, as a share that tends to 1).
  double Difficulty() const;
};

nlohmann::ordered_json ToJson(const LevelResult& r);
// Reads what ToJson wrote. False when a field is missing or of the wrong type.
bool FromJson(const nlohmann::json& j, LevelResult& r);

struct WorldSummary {
  int world = 0;  // 1-based
  int levels = 0, passed = 0;
  double medianShotsToWin = 0;              // over the won levels (0: none won)
  double threeStarShare = 0;                // share of the levels whose best win has three stars
  double randomShotWinShare = 0;            // share of single random first shots that won
  double difficultyByThird[3] = {0, 0, 0};  // mean difficulty of levels 1-14, 15-28, 29-42
  int finaleRank = 0;        // 1: the world's last level is its hardest (0: not among results)
  int unfairFirstShots = 0;  // won levels whose first shot does not keep its win
  int everyCharacterThreeStars = 0;  // levels where a win using all four can give three stars
  int offScreenWide = 0, offScreenNarrow = 0;  // levels with an enemy off screen while aiming
  int hudCovered = 0;  // levels with a piece under the HUD in the opening view at 16:9
  int oneArcOnly = 0;  // won levels whose three-star wins start with one arc only
};

// The best score of a win whose last enemy falls to the fourth character, with `enemies`
// enemy placements and `blocks` blocks all broken after a restart (block points on).
int BestScoreUsingEveryCharacter(int enemies, int blocks);

// A world's summary as the validation report holds it.
nlohmann::ordered_json ToJson(const WorldSummary& w);
// One summary per world that has levels among `results`, in world order.
std::vector<WorldSummary> Summarize(const std::vector<LevelResult>& results);
// The summary as a fixed-width text table, one line per world and a total line.
std::string SummaryTable(const std::vector<LevelResult>& results);
// The design figures per world (difficulty by third, the finale's rank, levels missing a
// target) and a closing line of the targets over all worlds.
std::string DesignTable(const std::vector<LevelResult>& results);
