// World plans: what the levels of one world may hold (tools/level_gen/plans/wN.json). A plan
// has defaults and per-level overrides (each field given replaces the default's), and a seed per
// level; the same plan and seed always give the same level.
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
  IntRange decor{0, 2};
  FloatRange slingshotX{-14, -14};
  FloatRange cameraSize{12.5f, 12.5f};  // lower bound; widened to fit the level
  FloatRange gap{2, 4};                 // free ground between structures
  FloatRange width{4.5f, 8.5f};         // the most ground one structure may take
  FloatRange fieldStart{0, 2};          // left edge of the first structure
  double minTallShare = 0;  // the tallest piece reaches at least this share of the view's height
  double tallChance = 1;    // ... in this share of the levels (drawn from the seed)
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
  std::map<int, nlohmann::json> overrides;  // level (1-based, in the world) -> patch
  std::map<int, uint64_t> seeds;            // reseeded levels

  // The most structures of one archetype the world's generated levels may hold together: 15 %
  // of the structures its recipes give on average (the report measures the share made).
  int ArchetypeCap() const;

  // The defaults with the fields of the level's override put in their place.
  Recipe RecipeFor(int level) const;
  // The level's seed: its reseed entry, else 1000 * world + level.
  uint64_t SeedFor(int level) const;
  // Free text of the level's override ("idea"), for the file comment.
  std::string IdeaFor(int level) const;
};

// Reads a plan file and the material table beside it. Throws std::runtime_error with the
// file and field on a malformed plan.
WorldPlan ReadPlan(const std::string& planFile, const std::string& kindsFile);

}  // namespace level_gen
