// Composing one level from a world plan and a seed: the frame (terrain, slingshot), the
// structures left to right, enemies in rooms before tops, tanks where their blast reaches the
// most, decor on free ground, the queue, and a camera home and size that show it all.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/niveles_so.h"
#include "tools/level_gen/piece_shapes.h"
#include "tools/level_gen/plan.h"

struct Template;

namespace level_gen {

// The terrain templates a plan may name, with their tops.
struct TerrainCatalog {
  struct Entry {
    const Template* plantilla = nullptr;
    std::vector<Vector2> top;
  };
  std::map<std::string, Entry> entries;
};

// The frame the camera code works in.
struct CameraFrame {
  float minSize = 12, maxSize = 16;  // orthographic size while the player has control
  float aspect = 1.6f;               // narrowest view play shows (16:10; narrower gets bars)
  float height = -0.7f;              // the camera's fixed y
  float hudTop = 4.0f;               // world units the top HUD strip covers at size 12
};

struct Composed {
  NivelesSo nivel;
  std::vector<std::string> archetypes;  // of its structures, left to right
  std::vector<Aabb> boxes;              // ... and the box around each
  std::string summary;                  // the archetypes, for the file comment
};

// A tank's blast reaches about this far from its centre once it has grown (world units).
inline constexpr float kBlastReach = 1.8f;

// Blocks one level holds at most: with two enemies, a win that used every character stays
// below three stars even with every block's points after a restart.
inline constexpr size_t kMostBlocks = 90;

// Whether level `level` of world `world` must reach its recipe's tall share: a draw of the
// place's own, not of a seed, so that a level reseeded for another reason keeps its height
// and the rest of the composition does not depend on it.
bool MustBeTall(const Recipe& recipe, int world, int level);

// One candidate of level `level` of the plan; nothing when this seed gives no fitting layout
// (then `fault`, when given, says which step found none).
std::optional<Composed> ComposeLevel(const WorldPlan& plan, int level, uint64_t seed,
                                     const PieceShapes& shapes, const TerrainCatalog& terrains,
                                     const CameraFrame& frame = {}, std::string* fault = nullptr);

}  // namespace level_gen
