// World plans: what the levels of one world may hold (tools/level_gen/plans/wN.json). A plan
// has defaults, patches for the world's second and last thirds (levels 15-28 and 29-42) that
// build them harder, and per-level overrides; each field given replaces the one before it. A
// seed per level: the same plan and seed always give the same level.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace level_gen {

struct IntRange {
  int min = 0, max = 0;
};
struct FloatRange {
  float min = 0, max = 0;
};

// The block kinds of one material (-1: the material has no such piece).
struct Material {
  int box = -1, plank = -1, triangle = -1, ball = -1;
};

// What one level may hold.
struct Recipe {
  std::map<std::string, double> archetypes;  // structure archetype -> weight
  IntRange structures{1, 1};                 // how many structures
  std::map<std::string, double> materials;   // material name -> weight
  std::map<int, double> enemyKinds;          // tipoDeEnemigo -> weight
  IntRange enemies{1, 1};
  bool groundEnemies = false;            // enemies left over may stand on open ground
  std::string enemyPlaces = "rooms";     // "rooms", "tops" or "mixed": where enemies go first
  IntRange floors{1, 2};                 // storeys of towers and walls
  std::vector<std::vector<int>> queues;  // candidate queues of four character kinds
  IntRange tanks{0, 0};
  std::vector<std::string> terrains;  // terrain templates, picked with terrainChance
  double terrainChance = 0;
  double kinematicEnemyChance = 0;  // an enemy is fixed in place
  double shelfChance = 0;           // a kinematic shelf joins the structures
  double glassChance = 0;           // an empty room gets a glass pane
  double capChance = 0.5;           // a structure gets a roof cap
  // Enemies each take a structure of their own, the two farthest apart first, and only its
  // lowest rooms (never a top or open ground): one shot rarely reaches both.
  bool enemiesApart = false;
  // A column of this material's boxes stands in front of (left of) each structure holding an
  // enemy, `guardHeight` boxes tall, in `guardChance` of those structures: a piece of its own
  // the shot must get over, through or use. A box of `guardCap` (when named) tops it, the load
  // a piece that rises needs.
  std::string guard, guardCap;
  IntRange guardHeight{2, 3};
  double guardChance = 0;
  // The last structure of the level is of this archetype (a finale's citadel), as wide as it
  // likes.
  std::string lastStructure;
  // The structures span at least this many units from the first piece to the last.
  float minSpan = 0;
  // The level is wider and taller than every other level of its world (a finale).
  bool grandest = false;
  IntRange decor{0, 2};
  FloatRange slingshotX{-14, -14};
  FloatRange cameraSize{12.5f, 12.5f};  // lower bound; widened to fit the level
  FloatRange gap{2, 4};                 // free ground between structures
  FloatRange width{4.5f, 8.5f};         // the most ground one structure may take
  FloatRange fieldStart{0, 2};          // left edge of the first structure
  double minTallShare = 0;  // the tallest piece reaches at least this share of the view's height
  double tallChance = 1;    // ... in this share of the levels (drawn from the level's place)
};

struct WorldPlan {
  int world = 1;
  int suelo = 1;  // numeroDeSuelo of every level of the world
  int levels = 42;
  std::string name;
  std::map<std::string, Material> materials;
  std::map<int, int> shelves;  // plank kind -> the kind a kinematic shelf of it is built of
  std::set<int> upright;       // box kinds never turned (their picture has a top)
  nlohmann::json defaults;
  std::map<int, nlohmann::json> thirds;     // third (2 or 3) -> patch over the defaults
  std::map<int, nlohmann::json> overrides;  // level (1-based, in the world) -> patch
  std::map<int, uint64_t> seeds;            // reseeded levels

  // The defaults with the fields of the level's third's patch, then of its override, put in
  // their place.
  Recipe RecipeFor(int level) const;
  // The third of the world a level is in: 1 (levels 1-14), 2 (15-28) or 3 (29-42).
  static int ThirdOf(int level);
  // The level's seed: its reseed entry, else 1000 * world + level.
  uint64_t SeedFor(int level) const;
  // Free text of the level's override ("idea"), for the file comment.
  std::string IdeaFor(int level) const;
};

// Reads a plan file and the material table beside it. Throws std::runtime_error with the
// file and field on a malformed plan.
WorldPlan ReadPlan(const std::string& planFile, const std::string& kindsFile);

}  // namespace level_gen
