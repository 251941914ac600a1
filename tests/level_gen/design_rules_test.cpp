// The generator's design rules: every archetype builds structures that stand by themselves, the
// tall ones reach up into the view, a plan that asks for tall levels gets them (and none when
// it asks too much), no level holds more blocks than the star rule allows, an archetype stops
// at its share of a world, a run never copies an installed level it leaves as it is; and what
// builds the later thirds harder: enemies apart and sheltered, a tank beside one of them, guard
// columns, a finale that ends on its citadel and outdoes the rest of its world.
#include <gmock/gmock.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "tests/level_gen/level_gen_fixture.h"
#include "tools/level_gen/archetypes.h"
#include "tools/level_gen/composer.h"
#include "tools/level_gen/generator.h"
#include "tools/level_gen/level_cells.h"
#include "tools/level_gen/plan.h"

namespace level_gen_test {
namespace {

namespace fs = std::filesystem;
using namespace level_gen;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kPlans = SourcePath("tools/level_gen/plans");

// A plan for the composer alone: flat ground, no shelves, no decor to sort out from the rest.
const nlohmann::json kPlain = {{"terrainChance", 0}, {"shelfChance", 0}, {"decor", {0, 0}}};

nlohmann::json With(nlohmann::json patch, const nlohmann::json& more) {
  for (auto it = more.begin(); it != more.end(); ++it) patch[it.key()] = it.value();
  return patch;
}

// The structure (index into its boxes) whose box holds a point, or -1.
int StructureAt(const Composed& c, Vector2 p) {
  for (size_t i = 0; i < c.boxes.size(); ++i) {
    const Aabb& b = c.boxes[i];
    if (p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 - 0.1f && p.y <= b.y1) return static_cast<int>(i);
  }
  return -1;
}

// World 4's plan with the fields of `patch` put in its defaults (and no thirds, overrides or
// seeds).
WorldPlan PatchedWorldFour(const nlohmann::json& patch) {
  nlohmann::json plan = nlohmann::json::parse(ReadText(kPlans + "/w4.json"));
  plan.erase("thirds");
  plan.erase("overrides");
  plan.erase("seeds");
  for (auto it = patch.begin(); it != patch.end(); ++it) plan["defaults"][it.key()] = it.value();
  char name[] = "/tmp/resortera-plan-XXXXXX";
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  close(fd);
  std::ofstream(name) << plan.dump();
  WorldPlan out = ReadPlan(name, kPlans + "/kinds.json");
  std::remove(name);
  return out;
}

std::string TextOf(std::FILE* log) {
  std::rewind(log);
  std::string said;
  for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log)) said += static_cast<char>(c);
  return said;
}

TEST_F(LevelGenTest, EveryArchetypeStandsByItselfAndTheTallOnesReachUp) {
  const PieceShapes shapes = ReadPieceShapes(stage_->content());
  // The tall ones reach five units above the ground on most seeds.
  const std::set<std::string> tall = {"frame", "stilts", "spire", "gate", "keep"};
  for (const std::string& name : ArchetypeNames()) {
    SCOPED_TRACE(name);
    const bool open = name == "open";
    const WorldPlan plan = PatchedWorldFour({{"archetypes", {{name, 1}}},
                                             {"structures", 1},
                                             {"enemies", 1},
                                             {"terrainChance", 0},
                                             {"shelfChance", 0},
                                             {"tanks", {0, 0}},
                                             {"minTallShare", 0},
                                             {"width", {8, 8}}});
    int composed = 0, stood = 0, reachUp = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      auto c = ComposeLevel(plan, 10, seed, shapes, {});
      if (!c) continue;
      ++composed;
      ASSERT_EQ(c->archetypes.size(), 1u);
      EXPECT_EQ(c->archetypes.front(), name);
      if (stage_->Settle(c->nivel, seed).stable) ++stood;
      if (TallestShareOfView(c->nivel, shapes) * 2 * c->nivel.sizeCamera >= 5) ++reachUp;
    }
    EXPECT_GE(composed, 4);
    // A marginal one (a post that leans a few degrees) is turned down by the generator, which
    // settles every candidate; most must stand.
    EXPECT_GE(stood, composed * 3 / 4);
    if (tall.count(name)) {
      EXPECT_GE(reachUp, composed / 2);
    }
    if (open) {
      EXPECT_EQ(reachUp, 0);
    }
  }
}

TEST_F(LevelGenTest, APlanAskingForTallLevelsGetsThemAndNoMoreBlocksThanTheStarRuleAllows) {
  const PieceShapes shapes = ReadPieceShapes(stage_->content());
  struct Case {
    double minTallShare;
    bool anyComposed;
  } cases[] = {{0.36, true}, {0.95, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minTallShare);
    const WorldPlan plan = PatchedWorldFour({{"minTallShare", c.minTallShare}, {"tallChance", 1}});
    int composed = 0;
    for (uint64_t seed = 1; seed <= 120; ++seed) {
      auto level = ComposeLevel(plan, 10, seed, shapes, {});
      if (!level) continue;
      ++composed;
      EXPECT_GE(TallestShareOfView(level->nivel, shapes), c.minTallShare);
      EXPECT_LE(level->nivel.posicioneses.size(), kMostBlocks);
    }
    EXPECT_EQ(composed > 0, c.anyComposed) << composed;
  }
  // The tall draw is the level's place's: a tall chance of one half asks it of some levels
  // only, and of each of them whatever its seed.
  const WorldPlan some = PatchedWorldFour({{"minTallShare", 0.95}, {"tallChance", 0.5}});
  int levelsComposed = 0;
  for (int level = 1; level <= kLevelsPerWorld; ++level) {
    int seedsComposed = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed)
      seedsComposed += ComposeLevel(some, level, seed, shapes, {}) ? 1 : 0;
    EXPECT_EQ(MustBeTall(some.RecipeFor(level), 4, level), seedsComposed == 0) << level;
    levelsComposed += seedsComposed > 0 ? 1 : 0;
  }
  EXPECT_GT(levelsComposed, 8);
  EXPECT_LT(levelsComposed, 34);
}

TEST(ArchetypeTally, ALevelFitsWhileEveryArchetypeStaysWithinItsShareOfTheStructuresToBe) {
  // 15 % of the structures so far, the level's own and the fewest still to come.
  struct Case {
    std::map<std::string, int> uses;
    int structures, fewestToCome;
    std::vector<std::string> level;
    bool fits;
  } cases[] = {
      {{}, 0, 17, {"tower", "tower", "tower"}, true},     // 3 of 20
      {{}, 0, 16, {"tower", "tower", "tower"}, false},    // 3 of 19
      {{{"tower", 2}}, 12, 7, {"tower"}, true},           // 3 of 20
      {{{"tower", 3}}, 12, 7, {"tower"}, false},          // 4 of 20
      {{{"tower", 3}}, 10, 8, {"bunker", "gate"}, true},  // others are their own
      {{{"tower", 3}}, 10, 8, {"gate", "tower"}, false},  // 4 of 20
      {{{"tower", 3}}, 26, 0, {"tower"}, true},           // 4 of 27: more built, more room
      {{{"tower", 5}, {"gate", 1}}, 30, 0, {"gate", "gate"}, true},  // 3 of 32
  };
  for (const Case& c : cases) {
    ArchetypeTally tally;
    tally.uses = c.uses;
    tally.structures = c.structures;
    tally.fewestToCome = c.fewestToCome;
    EXPECT_EQ(tally.Fits(c.level), c.fits) << c.level.size() << " structures, " << c.structures
                                           << " so far, " << c.fewestToCome << " to come";
    if (!c.fits) continue;
    tally.Add(c.level);
    EXPECT_EQ(tally.structures, c.structures + static_cast<int>(c.level.size()));
    for (const std::string& a : c.level)
      EXPECT_LE(tally.uses[a], kMostArchetypeShare * (tally.structures + c.fewestToCome));
  }
}

TEST_F(LevelGenTest, EnemiesApartTakeTheLowestRoomsOfStructuresOfTheirOwnWithATankBesideOne) {
  const PieceShapes shapes = ReadPieceShapes(stage_->content());
  const WorldPlan plan = PatchedWorldFour(With(kPlain, {{"enemies", 2},
                                                        {"enemiesApart", true},
                                                        {"structures", {3, 3}},
                                                        {"tanks", {1, 1}},
                                                        {"minTallShare", 0}}));
  int composed = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    const auto c = ComposeLevel(plan, 10, seed, shapes, {});
    if (!c) continue;
    ++composed;
    SCOPED_TRACE(seed);
    const NivelesSo& n = c->nivel;
    ASSERT_EQ(n.posicionesEnemigos.size(), 2u);
    std::set<int> holders;
    for (const PosicionesEnemigos& e : n.posicionesEnemigos) {
      const Aabb enemy = shapes.enemigos.at(static_cast<size_t>(e.tipoDeEnemigo))
                             .Bounds(e.posicionesEnemigos.xy(), {1, 1}, 0);
      const int s = StructureAt(*c, {enemy.cx(), enemy.y0});
      ASSERT_GE(s, 0) << "an enemy outside every structure";
      holders.insert(s);
      // Sheltered: some block of its structure stands over its head.
      bool roofed = false;
      for (const PosicionesBloques& b : n.posicioneses) {
        const Aabb box =
            shapes.bloques.at(static_cast<size_t>(b.tipoDeBloque))
                .Bounds(b.posicionesObjectos.xy(), b.sizeObjectos.xy(), b.rotacionesObjectosZ);
        if (box.y0 >= enemy.y1 - 0.05f && box.x0 < enemy.cx() && box.x1 > enemy.cx() &&
            StructureAt(*c, {box.cx(), box.cy()}) == s)
          roofed = true;
      }
      EXPECT_TRUE(roofed) << "enemy at " << enemy.cx() << " under nothing";
    }
    EXPECT_EQ(holders.size(), 2u) << "both enemies in one structure";
    EXPECT_TRUE(holders.count(0) || holders.count(1)) << "the leftmost with a room holds one";
    // The tank's blast reaches exactly one of them.
    ASSERT_EQ(n.posicionesTanques.size(), 1u);
    const Aabb tank = shapes.tanque.Bounds(n.posicionesTanques[0].posicionesTanques.xy(), {1, 1},
                                           n.posicionesTanques[0].rotacionTanques);
    int reached = 0;
    for (const PosicionesEnemigos& e : n.posicionesEnemigos) {
      const Aabb enemy = shapes.enemigos.at(static_cast<size_t>(e.tipoDeEnemigo))
                             .Bounds(e.posicionesEnemigos.xy(), {1, 1}, 0);
      const float dx = std::max({enemy.x0 - tank.cx(), 0.0f, tank.cx() - enemy.x1});
      const float dy = std::max({enemy.y0 - tank.cy(), 0.0f, tank.cy() - enemy.y1});
      if (std::sqrt(dx * dx + dy * dy) <= kBlastReach) ++reached;
    }
    EXPECT_EQ(reached, 1);
  }
  EXPECT_GE(composed, 5);
}

TEST_F(LevelGenTest, AGuardColumnOfTheWorldsPieceStandsBeforeEachShelter) {
  const PieceShapes shapes = ReadPieceShapes(stage_->content());
  struct Case {
    const char* guard;
    const char* cap;  // "" for none
  } cases[] = {{"rubber", ""}, {"balloon", "stone"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.guard);
    nlohmann::json patch = With(kPlain, {{"enemies", 2},
                                         {"enemiesApart", true},
                                         {"structures", {2, 3}},
                                         {"minTallShare", 0},
                                         {"guard", k.guard},
                                         {"guardChance", 1},
                                         {"guardHeight", {2, 2}},
                                         {"gap", {3, 4.5}}});
    if (*k.cap) patch["guardCap"] = k.cap;
    const WorldPlan plan = PatchedWorldFour(patch);
    const int guardKind = plan.materials.at(k.guard).box;
    const int capKind = *k.cap ? plan.materials.at(k.cap).box : guardKind;
    int guarded = 0, shelters = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      const auto c = ComposeLevel(plan, 10, seed, shapes, {});
      if (!c) continue;
      for (const PosicionesEnemigos& e : c->nivel.posicionesEnemigos) {
        const int s = StructureAt(*c, e.posicionesEnemigos.xy());
        if (s < 0) continue;
        ++shelters;
        // Two boxes one on the other, just left of the structure: the guard's below, the cap's
        // on top.
        const Aabb& box = c->boxes[static_cast<size_t>(s)];
        std::vector<const PosicionesBloques*> column;
        for (const PosicionesBloques& b : c->nivel.posicioneses)
          if (b.posicionesObjectos.x < box.x0 && b.posicionesObjectos.x > box.x0 - 2 &&
              (b.tipoDeBloque == guardKind || b.tipoDeBloque == capKind))
            column.push_back(&b);
        std::sort(column.begin(), column.end(), [](auto* a, auto* b) {
          return a->posicionesObjectos.y < b->posicionesObjectos.y;
        });
        if (column.size() != 2) continue;
        ++guarded;
        EXPECT_EQ(column[0]->tipoDeBloque, guardKind);
        EXPECT_EQ(column[1]->tipoDeBloque, capKind);
        EXPECT_NEAR(column[0]->posicionesObjectos.x, column[1]->posicionesObjectos.x, 1e-3);
      }
    }
    // Where the ground before a shelter is level and free: most of them.
    EXPECT_GT(shelters, 6);
    EXPECT_GE(guarded, shelters / 2) << guarded << " of " << shelters;
  }
}

TEST_F(LevelGenTest, AFinaleEndsOnItsCitadelAndSpansWhatItsRecipeAsks) {
  const PieceShapes shapes = ReadPieceShapes(stage_->content());
  const WorldPlan plan = PatchedWorldFour(With(kPlain, {{"structures", {3, 3}},
                                                        {"lastStructure", "citadel"},
                                                        {"minSpan", 20},
                                                        {"minTallShare", 0}}));
  int composed = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    const auto c = ComposeLevel(plan, 10, seed, shapes, {});
    if (!c) continue;
    ++composed;
    ASSERT_EQ(c->archetypes.size(), 3u);
    EXPECT_EQ(c->archetypes.back(), "citadel");
    EXPECT_GE(c->boxes.back().x1 - c->boxes.front().x0, 20);
  }
  EXPECT_GE(composed, 3);
}

TEST(ExtentBounds, AGrandestLevelOutdoesTheRestWhichStayUnderIt) {
  struct Case {
    std::optional<LevelExtent> exceed, stayUnder;
    LevelExtent level;
    bool admitted;
  } cases[] = {
      {{}, {}, {5, 5}, true},
      {LevelExtent{20, 10}, {}, {21, 11}, true},
      {LevelExtent{20, 10}, {}, {21, 10}, false},  // as tall is not taller
      {LevelExtent{20, 10}, {}, {19, 12}, false},  // taller but narrower
      {{}, LevelExtent{20, 10}, {19, 9}, true},
      {{}, LevelExtent{20, 10}, {19, 10}, false},
      {{}, LevelExtent{20, 10}, {22, 8}, false},
  };
  for (const Case& c : cases) {
    ExtentBounds b;
    b.exceed = c.exceed;
    b.stayUnder = c.stayUnder;
    EXPECT_EQ(b.Admits(c.level), c.admitted) << c.level.span << " x " << c.level.height;
  }
}

// World 4 with no lessons and its finale the grandest: generated first, the tallest of several,
// and the 41 others held clearly under it. The run writes into a copy of the shipped data,
// which the content loader then reads back.
TEST_F(LevelGenTest, AGrandestLevelIsGeneratedFirstAndTheRestStayUnderIt) {
  const fs::path tool = fs::path(dataDir_) / "tool", data = fs::path(dataDir_) / "data";
  nlohmann::json plan = nlohmann::json::parse(ReadText(kPlans + "/w4.json"));
  plan.erase("thirds");
  plan.erase("seeds");
  for (auto it = kPlain.begin(); it != kPlain.end(); ++it) plan["defaults"][it.key()] = it.value();
  // Heights are the finale's to outdo here, not a share of the view every level must reach.
  plan["defaults"]["minTallShare"] = 0;
  plan["overrides"] = {{"42",
                        {{"idea", "the finale"},
                         {"structures", {3, 3}},
                         {"grandest", true},
                         {"lastStructure", "citadel"},
                         {"minTallShare", 0}}}};
  fs::create_directories(tool / "plans");
  std::ofstream(tool / "plans" / "w4.json") << plan.dump();
  std::ofstream(tool / "plans" / "kinds.json") << ReadText(kPlans + "/kinds.json");
  std::ofstream(tool / "hand_kept.txt") << "";
  fs::copy(SourcePath("assets/data"), data, fs::copy_options::recursive);

  RunOptions options;
  options.dataDir = data.string();
  options.toolDir = tool.string();
  options.world = 4;
  std::FILE* log = std::tmpfile();
  ASSERT_EQ(level_gen::Run(*stage_, options, log), 0) << TextOf(log);
  std::fclose(log);

  LoadResult written = LoadContent(data.string(), EngineResolver());
  ASSERT_TRUE(written.errors.empty()) << written.errors.front();
  const PieceShapes shapes = ReadPieceShapes(stage_->content());
  const auto extentOf = [&](int level) {
    const auto& files = written.content->levelFiles;
    const auto at = std::find(files.begin(), files.end(), LevelFileName(4, level));
    EXPECT_NE(at, files.end()) << level;
    return ExtentOf(*written.content->container.niveles[static_cast<size_t>(at - files.begin())],
                    shapes);
  };
  const LevelExtent finale = extentOf(kLevelsPerWorld);
  for (int level = 1; level < kLevelsPerWorld; ++level) {
    const LevelExtent e = extentOf(level);
    EXPECT_LT(e.span, finale.span * 0.93f) << level;
    EXPECT_LT(e.height, finale.height * 0.93f) << level;
  }
}

// A level this run does not write is compared as it stands: world 1 cut to twelve levels, and
// level 12 given the seed the shipped level 11 was made from (both plain levels of the plan);
// generating level 12 alone must not copy level 11, which the run leaves as it is.
TEST_F(LevelGenTest, ARunDoesNotCopyALevelItLeavesAsItIs) {
  const fs::path tool = fs::path(dataDir_) / "tool", data = fs::path(dataDir_) / "data";
  nlohmann::json plan = nlohmann::json::parse(ReadText(kPlans + "/w1.json"));
  ASSERT_FALSE(plan["overrides"].contains("11"));
  ASSERT_FALSE(plan["overrides"].contains("12"));
  const nlohmann::json eleven =
      nlohmann::json::parse(ReadText(SourcePath("assets/data/levels/w1/011.json")));
  const std::string comment = eleven["_comment"];
  const size_t at = comment.find(", seed ") + 7;
  const uint64_t seed = std::stoull(comment.substr(at, comment.find(':', at) - at));
  plan["levels"] = 12;
  plan["seeds"] = {{"12", seed}};
  // Whether a level must be tall is its place's draw: asking it of neither keeps the two alike.
  plan["defaults"]["minTallShare"] = 0;
  fs::create_directories(tool / "plans");
  std::ofstream(tool / "plans" / "w1.json") << plan.dump();
  std::ofstream(tool / "plans" / "kinds.json") << ReadText(kPlans + "/kinds.json");
  std::ofstream(tool / "hand_kept.txt") << "";
  fs::create_directories(data);
  std::ofstream(data / "container.json") << ReadText(SourcePath("assets/data/container.json"));

  RunOptions options;
  options.dataDir = data.string();
  options.toolDir = tool.string();
  options.world = 1;
  options.level = 12;
  std::FILE* log = std::tmpfile();
  ASSERT_EQ(level_gen::Run(*stage_, options, log), 0) << TextOf(log);
  const std::string said = TextOf(log);
  std::fclose(log);
  EXPECT_THAT(said, HasSubstr(" copies and")) << said;
  EXPECT_THAT(said, Not(HasSubstr("(0 copies"))) << said;
  const nlohmann::json twelve = nlohmann::json::parse(ReadText(data / "levels/w1/012.json"));
  EXPECT_NE(twelve["posicioneses"], eleven["posicioneses"]);
}

}  // namespace
}  // namespace level_gen_test
