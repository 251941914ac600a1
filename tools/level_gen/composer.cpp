#include "tools/level_gen/composer.h"

#include <algorithm>
#include <cmath>

#include "tools/level_gen/archetypes.h"
#include "tools/level_gen/layout.h"
#include "tools/level_gen/level_cells.h"
#include "tools/level_gen/rng.h"

namespace level_gen {

namespace {

// The slingshot's rest point stands this far above the ground under it.
constexpr float kHondaOverGround = 1.7f;
// Structures keep this far right of the slingshot, and end this far right of it at most: the
// camera at its widest (size 16) shows 51 units at 16:10, from just left of the slingshot.
constexpr float kFieldFromHonda = 12;
constexpr float kFieldToHonda = 46;
// An enemy takes a one-unit cell plus some air on either side.
constexpr float kEnemyCell = 1.15f;
// Salt of the draw that decides whether a level must be tall.
constexpr uint64_t kTallSalt = 0x7a11;

template <class K>
K PickWeighted(Rng& rng, const std::map<K, double>& weights) {
  std::vector<K> keys;
  std::vector<double> w;
  for (const auto& [k, v] : weights) {
    keys.push_back(k);
    w.push_back(v);
  }
  return keys[rng.Weighted(w)];
}

int Capacity(const Spot& s) {
  if (s.height < 1.0f) return 0;
  return static_cast<int>(std::floor((s.width + 0.15f) / kEnemyCell));
}

float Distance(Vector2 a, const Aabb& b) {
  const float dx = std::max({b.x0 - a.x, 0.0f, a.x - b.x1});
  const float dy = std::max({b.y0 - a.y, 0.0f, a.y - b.y1});
  return std::sqrt(dx * dx + dy * dy);
}

struct Composer {
  const WorldPlan& plan;
  const Recipe recipe;
  Rng rng;
  const PieceShapes& shapes;
  const CameraFrame& frame;
  Layout layout;
  std::vector<Structure> structures;
  std::vector<size_t> holders;  // structures holding an enemy
  float hondaX = -14;

  bool Structures() {
    const float fieldEnd = hondaX + kFieldToHonda;
    const int count = rng.Int(recipe.structures.min, recipe.structures.max);
    float x =
        std::max(rng.Range(recipe.fieldStart.min, recipe.fieldStart.max), hondaX + kFieldFromHonda);
    for (int i = 0; i < count; ++i) {
      bool placed = false;
      // Another archetype when one does not fit here; the next spot when none does.
      const bool last = i + 1 == count && !recipe.lastStructure.empty();
      for (int tries = 0; tries < 80 && x < fieldEnd - 2 && !placed; ++tries) {
        const std::string archetype =
            last ? recipe.lastStructure : PickWeighted(rng, recipe.archetypes);
        const float wanted = rng.Range(recipe.width.min, recipe.width.max);
        float maxWidth = last ? fieldEnd - x : std::min(wanted, fieldEnd - x);
        while (maxWidth > 2 && !layout.Level(x, x + maxWidth)) maxWidth -= 0.5f;
        if (maxWidth >= 2) {
          BuildContext ctx{rng, layout, recipe, plan};
          if (auto s =
                  BuildArchetype(archetype, ctx, x, layout.SurfaceTop(x, x + maxWidth), maxWidth)) {
            structures.push_back(*s);
            placed = true;
            // The gap shrinks when what is left of the field must still hold the others.
            const int left = count - i - 1;
            const float room = fieldEnd - s->box.x1 - static_cast<float>(left) * recipe.width.min;
            const float gap = rng.Range(recipe.gap.min, recipe.gap.max);
            x = s->box.x1 +
                (left > 0 ? std::max(1.5f, std::min(gap, room / static_cast<float>(left))) : gap);
            break;
          }
        }
        if (tries % 4 == 3) x += 0.5f;
      }
    }
    if (static_cast<int>(structures.size()) < recipe.structures.min) return false;
    if (!recipe.lastStructure.empty() && structures.back().archetype != recipe.lastStructure)
      return false;
    if (recipe.minSpan > 0 && !structures.empty() &&
        structures.back().box.x1 - structures.front().box.x0 < recipe.minSpan)
      return false;
    if (!structures.empty() && rng.Chance(recipe.shelfChance)) {
      // Shelves hang over free ground after the last structure.
      const float at = std::max(x, structures.back().box.x1 + 1.5f);
      BuildContext ctx{rng, layout, recipe, plan};
      const float width = std::min(8.0f, fieldEnd - at);
      if (width >= 3)
        if (auto s = BuildArchetype("shelves", ctx, at, layout.SurfaceTop(at, at + width), width))
          structures.push_back(*s);
    }
    return !structures.empty();
  }

  // One enemy of the recipe's kinds that fits under the place's height, standing at cx on the
  // place's floor.
  bool PlaceEnemy(float cx, const Spot& place) {
    const float y = place.y;
    std::map<int, double> fitting = recipe.enemyKinds;
    for (auto& [k, weight] : fitting) {
      const Outline* o = k >= 0 && static_cast<size_t>(k) < shapes.enemigos.size()
                             ? &shapes.enemigos[static_cast<size_t>(k)]
                             : nullptr;
      if (o && o->Bounds({0, 0}, {1, 1}, 0).height() + Layout::kRestGap > place.height) weight = 0;
    }
    const int kind = PickWeighted(rng, fitting);
    const bool fixed = rng.Chance(recipe.kinematicEnemyChance);
    const auto steady = fixed ? std::optional<float>(cx) : layout.SteadySpot(cx, y);
    return steady && layout.AddEnemy(kind, *steady, y, fixed);
  }

  // Enemies go round the structures, one at a time; each takes the emptiest place of its
  // structure, rooms before tops (tops first, or turn about, as the recipe says). What is
  // left stands on free ground.
  bool Enemies() {
    const int count = rng.Int(recipe.enemies.min, recipe.enemies.max);
    if (recipe.enemiesApart) return EnemiesApart(count);
    struct Slot {
      Spot spot;
      bool room;
      int capacity;
      int used = 0;
    };
    std::vector<std::vector<Slot>> perStructure;
    for (const Structure& s : structures) {
      std::vector<Slot> slots;
      for (const Spot& r : s.rooms) slots.push_back({r, true, Capacity(r)});
      for (const Spot& t : s.tops) slots.push_back({t, false, Capacity(t)});
      for (size_t i = slots.size(); i > 1; --i)
        std::swap(slots[i - 1], slots[static_cast<size_t>(rng.Int(0, static_cast<int>(i) - 1))]);
      perStructure.push_back(slots);
    }
    int left = count, placedCount = 0;
    for (int round = 0; left > 0 && round < 16; ++round) {
      bool any = false;
      for (auto& slots : perStructure) {
        if (left == 0) break;
        // Which kind of place this enemy prefers.
        bool wantRoom = recipe.enemyPlaces != "tops";
        if (recipe.enemyPlaces == "mixed") wantRoom = placedCount % 2 == 0;
        Slot* best = nullptr;
        auto better = [&](const Slot& a, const Slot* b) {
          if (!b) return true;
          if ((a.room == wantRoom) != (b->room == wantRoom)) return a.room == wantRoom;
          return a.used < b->used;
        };
        for (Slot& slot : slots)
          if (slot.used < slot.capacity && better(slot, best)) best = &slot;
        if (!best) continue;
        ++best->used;
        --left;
        ++placedCount;
        any = true;
      }
      if (!any) break;
    }
    for (size_t i = 0; i < perStructure.size(); ++i) {
      for (const Slot& slot : perStructure[i]) {
        if (slot.used > 0 && (holders.empty() || holders.back() != i)) holders.push_back(i);
        for (int j = 0; j < slot.used; ++j) {
          const float step = slot.spot.width / static_cast<float>(slot.used);
          const float cx =
              slot.spot.cx - slot.spot.width * 0.5f + step * (static_cast<float>(j) + 0.5f);
          if (!PlaceEnemy(cx, slot.spot)) return false;
        }
      }
    }
    // Anything left stands on free level ground beside the structures, where the recipe
    // allows it (the first lessons); otherwise this layout has too few places.
    for (int tries = 0; left > 0 && recipe.groundEnemies && tries < 80; ++tries) {
      const Structure& s =
          structures[static_cast<size_t>(rng.Int(0, static_cast<int>(structures.size()) - 1))];
      const float cx =
          rng.Chance(0.5) ? s.box.x0 - rng.Range(0.8f, 2.5f) : s.box.x1 + rng.Range(0.8f, 2.5f);
      if (!layout.Level(cx - 0.6f, cx + 0.6f)) continue;
      if (layout.AddEnemy(PickWeighted(rng, recipe.enemyKinds), cx,
                          layout.SurfaceTop(cx - 0.6f, cx + 0.6f)))
        --left;
    }
    return left == 0;
  }

  // Each enemy takes the lowest room of a structure of its own: the leftmost and the
  // rightmost structure with a room first, then each time the one farthest from those taken.
  bool EnemiesApart(int count) {
    std::vector<size_t> withRooms;
    for (size_t i = 0; i < structures.size(); ++i)
      if (std::any_of(structures[i].rooms.begin(), structures[i].rooms.end(),
                      [](const Spot& r) { return Capacity(r) > 0; }))
        withRooms.push_back(i);
    if (count < 1 || static_cast<int>(withRooms.size()) < count) return false;
    const auto centre = [&](size_t i) { return structures[i].box.cx(); };
    if (count == 1) {
      holders = {
          withRooms[static_cast<size_t>(rng.Int(0, static_cast<int>(withRooms.size()) - 1))]};
    } else {
      holders = {withRooms.front(), withRooms.back()};
      while (static_cast<int>(holders.size()) < count) {
        size_t best = withRooms.front();
        float farthest = -1;
        for (size_t i : withRooms) {
          if (std::find(holders.begin(), holders.end(), i) != holders.end()) continue;
          float nearest = 1e9f;
          for (size_t h : holders) nearest = std::min(nearest, std::fabs(centre(i) - centre(h)));
          if (nearest > farthest) {
            farthest = nearest;
            best = i;
          }
        }
        holders.push_back(best);
      }
    }
    // The lowest room, under everything the structure holds up: a toppled neighbour's
    // pieces land on its roof, not on the enemy.
    for (size_t i : holders) {
      std::vector<const Spot*> rooms;
      for (const Spot& r : structures[i].rooms) {
        if (Capacity(r) < 1) continue;
        if (!rooms.empty() && r.y < rooms.front()->y - 0.01f) rooms.clear();
        if (rooms.empty() || r.y < rooms.front()->y + 0.01f) rooms.push_back(&r);
      }
      const Spot& room =
          *rooms[static_cast<size_t>(rng.Int(0, static_cast<int>(rooms.size()) - 1))];
      if (!PlaceEnemy(room.cx, room)) return false;
    }
    return true;
  }

  // A column of the guard's boxes a little left of each structure holding an enemy, where the
  // ground is level and nothing stands close.
  void Guards() {
    if (recipe.guard.empty()) return;
    const int box = plan.materials.at(recipe.guard).box;
    const int cap = recipe.guardCap.empty() ? box : plan.materials.at(recipe.guardCap).box;
    for (size_t i : holders) {
      if (!rng.Chance(recipe.guardChance)) continue;
      const Aabb& s = structures[i].box;
      const float cx = s.x0 - rng.Range(0.7f, 1.3f) - 0.5f;
      const int height = rng.Int(recipe.guardHeight.min, recipe.guardHeight.max);
      if (!layout.Level(cx - 0.5f, cx + 0.5f)) continue;
      float y = layout.SurfaceTop(cx - 0.5f, cx + 0.5f);
      // Air on its left too, so it reads as a piece of its own.
      if (!layout.Free({cx - 1.2f, y, cx + 0.5f, y + static_cast<float>(height) + 0.5f})) continue;
      const Layout::Mark mark = layout.Save();
      for (int h = 0; h < height; ++h) {
        const auto placed = layout.AddBlock(h + 1 == height ? cap : box, cx, y, {1, 1}, 0);
        if (!placed) {
          layout.Restore(mark);
          break;
        }
        y = placed->y1;
      }
    }
  }

  // Glass panes in rooms nobody took.
  void Panes() {
    if (recipe.glassChance <= 0 || !recipe.materials.count("glass")) return;
    const int glass = plan.materials.at("glass").box;
    for (const Structure& s : structures) {
      for (const Spot& r : s.rooms) {
        if (r.height > 5 || r.width < 1.05f || !rng.Chance(recipe.glassChance)) continue;
        float y = r.y;
        for (int i = 0; i < static_cast<int>(std::floor(r.height)); ++i) {
          auto pane = layout.AddBlock(glass, r.cx, y, {1, 1}, 0);
          if (!pane) break;
          y = pane->y1;
        }
      }
    }
  }

  // How much a blast at this point would set off: enemies most, then other tanks, then the
  // blocks around it (supports that bring a structure down); and how many enemies it reaches.
  struct Blast {
    float value = 0;
    int enemies = 0;
    size_t enemy = 0;  // the last enemy reached (its place among the level's enemies)
  };
  Blast BlastAt(Vector2 at) const {
    Blast blast;
    for (const Placed& p : layout.placed()) {
      const float d = Distance(at, p.box);
      if (d > kBlastReach) continue;
      if (p.kind == PieceKind::kEnemigo) {
        blast.value += 4;
        ++blast.enemies;
        blast.enemy = p.index;
      }
      if (p.kind == PieceKind::kTanque) blast.value += 2;
      if (p.kind == PieceKind::kBloque) blast.value += 0.6f;
    }
    return blast;
  }

  // The recipe's tanks where their blast reaches the most; false when fewer than its least
  // find a place.
  bool Tanks() {
    const int already = static_cast<int>(layout.nivel().posicionesTanques.size());
    const int count = rng.Int(recipe.tanks.min, recipe.tanks.max) - already;
    // With enemies apart, the tanks go beside them in turn from the left: the first beside the
    // enemy the first shot goes for, so that a toppled neighbour does not set off a tank
    // beside the far one. A tank in turn outweighs any other place.
    constexpr float kInTurn = 100;
    std::vector<size_t> byX(layout.nivel().posicionesEnemigos.size());
    for (size_t i = 0; i < byX.size(); ++i) byX[i] = i;
    std::sort(byX.begin(), byX.end(), [&](size_t a, size_t b) {
      return layout.nivel().posicionesEnemigos[a].posicionesEnemigos.x <
             layout.nivel().posicionesEnemigos[b].posicionesEnemigos.x;
    });
    for (int t = 0; t < count; ++t) {
      // Candidates: the floors of rooms and the level ground around the structures.
      struct Candidate {
        float x, y, turn, value;
      };
      std::vector<Candidate> candidates;
      auto consider = [&](float x, float y, float turn) {
        const Aabb box = shapes.tanque.Bounds({0, 0}, {1, 1}, turn);
        const Aabb at{x - box.width() * 0.5f, y + Layout::kRestGap, x + box.width() * 0.5f,
                      y + Layout::kRestGap + box.height()};
        if (!layout.Free(at) || at.y0 < layout.SurfaceTop(at.x0, at.x1) - 0.002f) return;
        const Blast blast = BlastAt({x, at.y0 + box.height() * 0.5f});
        // Enemies kept apart stay apart: the tank is beside one of them, and no one blast
        // takes two; the tanks go beside them in turn from the left when they can.
        const float jitter = rng.Range(0, 1.0f);
        if (recipe.enemiesApart && blast.enemies != 1) return;
        const bool inTurn = !byX.empty() && blast.enemy == byX[static_cast<size_t>(t) % byX.size()];
        candidates.push_back({x, y, turn, blast.value + jitter + (inTurn ? kInTurn : 0)});
      };
      for (const Structure& s : structures) {
        for (const Spot& r : s.rooms)
          for (float turn : {0.0f, 90.0f})
            for (float dx = -r.width * 0.5f + 0.75f; dx <= r.width * 0.5f - 0.75f; dx += 0.25f)
              consider(r.cx + dx, r.y, turn);
        // An enemy kept apart sits deep in its structure: a tank on the roof above it is the
        // clever shot.
        if (recipe.enemiesApart)
          for (const Spot& top : s.tops)
            for (float dx = -top.width * 0.5f + 0.75f; dx <= top.width * 0.5f - 0.75f; dx += 0.25f)
              if (layout.SteadySpot(top.cx + dx, top.y)) consider(top.cx + dx, top.y, 0);
      }
      const Aabb all = layout.Bounds();
      for (float x = all.x0 - 2; x <= all.x1 + 2; x += 0.25f)
        if (layout.Level(x - 0.8f, x + 0.8f)) consider(x, layout.SurfaceTop(x - 0.8f, x + 0.8f), 0);
      if (candidates.empty()) return already + t >= recipe.tanks.min;
      const Candidate& best = *std::max_element(
          candidates.begin(), candidates.end(),
          [](const Candidate& a, const Candidate& b) { return a.value < b.value; });
      layout.AddTank(best.x, best.y, best.turn, false);
    }
    return true;
  }

  void Decor() {
    const int count = rng.Int(recipe.decor.min, recipe.decor.max);
    const Aabb all = layout.Bounds();
    const int kinds = static_cast<int>(shapes.objectos.size());
    for (int i = 0, tries = 0; i < count && tries < 60; ++tries) {
      const int kind = rng.Int(0, kinds - 1);
      const float scale = rng.Range(0.8f, 1.2f);
      const bool solid = shapes.objectos[static_cast<size_t>(kind)].solid;
      const float turn = solid ? 0 : rng.Range(-8.0f, 8.0f);
      // Beside the slingshot's field, or behind the last structure.
      const float cx = rng.Chance(0.5) ? rng.Range(hondaX + 4, all.x0 - 1.5f)
                                       : rng.Range(all.x1 + 1, all.x1 + 5);
      if (!layout.Level(cx - 0.8f, cx + 0.8f)) continue;
      if (layout.AddDecor(kind, cx, layout.SurfaceTop(cx - 0.8f, cx + 0.8f), scale, turn)) ++i;
    }
  }

  // A home and size that show the slingshot and everything built, within the camera's range.
  bool Camera() {
    NivelesSo& n = layout.nivel();
    const Aabb all = layout.Bounds();
    const float left = hondaX - 2.5f, right = all.x1 + 1.5f;
    float size = std::max({frame.minSize, rng.Range(recipe.cameraSize.min, recipe.cameraSize.max),
                           (right - left) / (2 * frame.aspect)});
    // The HUD strip covers the top of the view; the structure must stay below it.
    const float clear = 1 - frame.hudTop / frame.minSize;
    size = std::max(size, (all.y1 + 0.5f - frame.height) / clear);
    if (size > frame.maxSize) return false;
    // Home toward the right end of what it can show: the slingshot near the left edge, the
    // structures filling the view rather than empty sky beyond them.
    const float lo = right - frame.aspect * size, hi = left + frame.aspect * size;
    const float home = hi - std::max(0.0f, hi - lo) * rng.Range(0.0f, 0.15f);
    n.camaraInicial = {std::round((home - 5) * 100) / 100, 0, 0};
    n.sizeCamera = std::round(size * 100) / 100;
    return true;
  }
};

}  // namespace

bool MustBeTall(const Recipe& recipe, int world, int level) {
  const uint64_t place = 1000 * static_cast<uint64_t>(world) + static_cast<uint64_t>(level);
  return recipe.minTallShare > 0 && Rng(MixSeed(place, kTallSalt)).Chance(recipe.tallChance);
}

std::optional<Composed> ComposeLevel(const WorldPlan& plan, int level, uint64_t seed,
                                     const PieceShapes& shapes, const TerrainCatalog& terrains,
                                     const CameraFrame& frame, std::string* fault) {
  const auto refuse = [&](const char* why) -> std::optional<Composed> {
    if (fault) *fault = why;
    return std::nullopt;
  };
  Rng rng(seed);
  const Recipe recipe = plan.RecipeFor(level);
  const TerrainCatalog::Entry* terrain = nullptr;
  if (!recipe.terrains.empty() && rng.Chance(recipe.terrainChance)) {
    auto it = terrains.entries.find(rng.Pick(recipe.terrains));
    if (it == terrains.entries.end()) return refuse("an unknown terrain");
    terrain = &it->second;
  }
  Composer c{plan,   recipe, Rng(rng.Next()),
             shapes, frame,  Layout(shapes, terrain ? terrain->top : std::vector<Vector2>{}),
             {},     {},     -14};
  c.hondaX = std::round(c.rng.Range(recipe.slingshotX.min, recipe.slingshotX.max) * 10) / 10;
  const float hondaY = c.layout.SurfaceTop(c.hondaX - 0.6f, c.hondaX + 0.6f) + kHondaOverGround;
  if (!c.Structures()) return refuse("too few structures fit the field");
  if (!c.Enemies()) return refuse("too few places for the enemies");
  c.Panes();
  c.Guards();
  if (!c.Tanks()) return refuse("too few places for the tanks");
  c.Decor();
  if (!c.Camera()) return refuse("wider or taller than the camera shows");
  if (c.layout.nivel().posicioneses.size() > kMostBlocks) return refuse("too many blocks");
  if (MustBeTall(recipe, plan.world, level) &&
      TallestShareOfView(c.layout.nivel(), shapes) < recipe.minTallShare)
    return refuse("not as tall as the recipe asks");

  NivelesSo& n = c.layout.nivel();
  n.numeroDeSuelo = plan.suelo;
  n.posicionHonda = {c.hondaX, std::round(hondaY * 100) / 100, 0};
  n.prefapSpriteShape = terrain ? terrain->plantilla : nullptr;
  const auto& queue = c.rng.Pick(recipe.queues);
  for (int kind : queue) n.tipoDePersonajes.push_back({kind});

  Composed out;
  out.nivel = n;
  for (const Structure& s : c.structures) {
    out.archetypes.push_back(s.archetype);
    out.boxes.push_back(s.box);
    out.summary += (out.summary.empty() ? "" : " + ") + s.archetype;
  }
  return out;
}

}  // namespace level_gen
