// The generator's run: for every world with a plan, every level that is not hand-kept is
// composed from its seed, settled in the game, and written when it stands; the container's
// level list is rewritten to name every level file in order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/level_gen/composer.h"
#include "tools/level_gen/level_cells.h"
#include "tools/level_gen/plan.h"
#include "tools/level_gen/settle.h"

namespace level_gen {

inline constexpr int kWorlds = 9;
inline constexpr int kLevelsPerWorld = 42;

// "levels/w3/007.json" for world 3, level 7 of the world.
std::string LevelFileName(int world, int level);

// Level files (relative to the data folder) listed in a hand-kept list: one per line, '#'
// starts a comment.
std::set<std::string> ReadHandKept(const std::string& file);

struct GeneratedLevel {
  std::string file;
  std::string text;         // the file's JSON
  uint64_t seed = 0;        // the seed of the candidate that stood
  int attempts = 0;         // candidates tried
  int copies = 0;           // candidates turned down as copies of an earlier level
  int overCap = 0;          // ... and for an archetype the world holds enough of
  int outOfScale = 0;       // ... and out of its bounds
  std::vector<Cell> cells;  // the cells of the candidate that stood
  std::vector<std::string> archetypes;
  LevelExtent extent;                        // of the candidate that stood
  SettleReport settle;                       // of the last candidate settled
  std::map<std::string, int> composeFaults;  // why candidates did not compose, how often
};

// The most of a world's structures one archetype may make.
inline constexpr double kMostArchetypeShare = 0.15;

// How many structures of each archetype a world's generated levels hold so far, against the
// structures there will be at least: those so far and the fewest the levels still to come may
// hold. Each archetype staying within kMostArchetypeShare of that at every step keeps it
// within that share of the finished world.
struct ArchetypeTally {
  std::map<std::string, int> uses;
  int structures = 0;    // counted so far
  int fewestToCome = 0;  // the least the levels still to be generated hold
  // True when a level of these archetypes keeps every archetype within its share of the
  // structures so far, the level's own and the fewest to come.
  bool Fits(const std::vector<std::string>& archetypes) const;
  void Add(const std::vector<std::string>& archetypes);
};

// The extent a level must keep to: a grandest level (a finale) is wider and taller than every
// other level of its world, and they stay narrower and lower than it.
struct ExtentBounds {
  std::optional<LevelExtent> exceed;     // wider and taller than this
  std::optional<LevelExtent> stayUnder;  // narrower and lower than this
  bool Admits(const LevelExtent& e) const {
    return (!exceed || e.Exceeds(*exceed)) && (!stayUnder || stayUnder->Exceeds(e));
  }
};

// Composes candidates of one level from its seed (then seeds derived from it) until one
// shares less than kCopyShare of its cells with every level in `earlier`, keeps `tally` (when
// given) within its cap, keeps to `bounds` and stands after three different fly-ins, or
// `attempts` run out (text empty). The last level of the game gets ultimoNivel.
GeneratedLevel GenerateLevel(Stage& stage, const WorldPlan& plan, int level,
                             const PieceShapes& shapes, const TerrainCatalog& terrains,
                             const std::vector<std::vector<Cell>>& earlier = {},
                             const ArchetypeTally* tally = nullptr, const ExtentBounds& bounds = {},
                             int attempts = 400);

// The terrain templates every plan names, read from the template registry.
TerrainCatalog ReadTerrains(const std::vector<WorldPlan>& plans);

struct RunOptions {
  std::string dataDir;  // the assets' data folder written into
  std::string toolDir;  // holds plans/ (wN.json, kinds.json) and hand_kept.txt
  int world = 0;        // 0: every world with a plan
  int level = 0;        // 0: every level of the world
  bool check = false;   // compose in memory and list what would change; write nothing
  bool verbose = false;
};

// One run over the plans: every planned level that is not hand-kept is generated and written
// when it differs, then the container's list is rewritten. Candidates are compared with the
// levels generated before them and with the stage's installed levels this run leaves as they
// are (hand-kept ones, other worlds); the archetype tally of a world and the extent bounds of
// its grandest level and the others count the same. A world's grandest levels are generated
// first, then the others in order. Progress goes
// to `log`. Returns 0, or 1 when a level found no standing candidate (or, with check, when anything
// would change). Throws std::runtime_error on a malformed plan.
int Run(Stage& stage, const RunOptions& options, std::FILE* log);

// Settles every level of the installed content and prints each one that does not stand.
// Returns the number of such levels.
int SettleAll(Stage& stage, std::FILE* log);

// Measures every level of the installed content (files under `dataDir`) and prints the
// report (level_report.h). Returns the number of pairs of levels that are copies.
int ReportAll(const Stage& stage, const std::string& dataDir, std::FILE* log);

}  // namespace level_gen
