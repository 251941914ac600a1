// Structure archetypes: towers, pyramids, bridges on pillars, bunkers with roofs, walls with
// windows, stacks on kinematic shelves, split structures with a tank between them; the tall
// ones: frames of posts, bunkers on stilts, spires, gates and keeps of stacked bunkers; and a
// finale's citadel (a keep and two turrets on a deck over bays). Each builder lays out blocks
// only (the composer adds enemies, tanks and decor afterwards) and reports the rooms and tops
// where enemies may stand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/level_gen/layout.h"
#include "tools/level_gen/plan.h"
#include "tools/level_gen/rng.h"

namespace level_gen {

// A place an enemy may stand: centre x, floor y, free width and height (world units).
struct Spot {
  float cx = 0, y = 0, width = 0, height = 0;
};

struct Structure {
  std::string archetype;
  Aabb box;
  std::vector<Spot> rooms;  // sheltered: under a roof or between walls
  std::vector<Spot> tops;   // exposed: on a roof, a deck or a shelf
};

struct BuildContext {
  Rng& rng;
  Layout& layout;
  const Recipe& recipe;
  const WorldPlan& plan;
};

// The archetype names a plan may weigh.
const std::vector<std::string>& ArchetypeNames();

// Builds archetype `name` with its left edge at x0 on level ground at height y, no wider than
// maxWidth. Nothing is left in the layout when it does not fit.
std::optional<Structure> BuildArchetype(const std::string& name, BuildContext& ctx, float x0,
                                        float y, float maxWidth);

}  // namespace level_gen
