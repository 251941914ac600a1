// The level generator: the same plan and seed give the same file, overrides replace the
// defaults, pieces go in resting a skin apart and never through each other or the terrain,
// a run writes every planned level but the hand-kept ones and lists them all in order, and the
// shipped levels are what the generator writes.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/level_gen/level_gen_fixture.h"
#include "tests/run_binary.h"
#include "tools/level_gen/composer.h"
#include "tools/level_gen/generator.h"
#include "tools/level_gen/layout.h"
#include "tools/level_gen/level_json.h"
#include "tools/level_gen/plan.h"

namespace level_gen_test {
namespace {

namespace fs = std::filesystem;
using namespace level_gen;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests the generator piece by piece and then as a whole: a plan file becomes a recipe and a seed
// for each level, Layout places the pieces, and GenerateLevel returns the level's JSON text with
// its settling report. The plans used are the shipped ones, so editing them can change what these
// tests expect. The last test runs everything on tool and data folders copied into the fixture's
// private directory, so the level list and levels it writes stay out of the source tree.
const std::string kPlans = SourcePath("tools/level_gen/plans");

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The unnamed stream closes at the end of the statement, so the text is written out before the
  // generator reads it.
  std::ofstream(p) << text;
}

WorldPlan WorldOne() {
  return ReadPlan(kPlans + "/w1.json", kPlans + "/kinds.json");
}

TEST_F(LevelGenTest, TheSamePlanAndSeedGiveTheSameLevel) {
  const WorldPlan plan = WorldOne();
  const PieceShapes shapes = ReadPieceShapes(stage_->content());
  const GeneratedLevel a = GenerateLevel(*stage_, plan, 12, shapes, {});
  const GeneratedLevel b = GenerateLevel(*stage_, plan, 12, shapes, {});
  // Without this check two failed attempts, both with empty text, would pass as equal.
  ASSERT_FALSE(a.text.empty()) << a.settle.reason;
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.seed, b.seed);
  const GeneratedLevel other = GenerateLevel(*stage_, plan, 13, shapes, {});
  EXPECT_NE(a.text, other.text);
  EXPECT_THAT(a.text, HasSubstr("seed " + std::to_string(a.seed)));
}

TEST(LevelPlan, AnOverrideReplacesWholeFields) {
  const WorldPlan plan = WorldOne();
  const Recipe second = plan.RecipeFor(2);
  ASSERT_EQ(second.archetypes.size(), 1u) << "level 2 names its one archetype";
  EXPECT_EQ(second.archetypes.begin()->first, "stack");
  EXPECT_GT(plan.RecipeFor(30).archetypes.size(), 1u) << "other levels keep the defaults";
  // A level's seed is its reseed entry, else 1000 * world + level.
  WorldPlan reseeded = plan;
  reseeded.seeds = {{30, 77}};
  EXPECT_EQ(reseeded.SeedFor(30), 77u);
  EXPECT_EQ(reseeded.SeedFor(31), 1031u);
}

TEST(LevelPlan, ThirdsPatchTheDefaultsAndOverridesPatchTheThirds) {
  const fs::path dir = ScratchPath("plan_thirds");
  Write(dir / "w1.json", R"({"world": 1, "numeroDeSuelo": 1,
      "defaults": {"queues": [[0, 0, 0, 0]], "enemies": 1, "tanks": [0, 0]},
      "thirds": {"2": {"enemies": [1, 2]}, "3": {"enemies": 2, "enemiesApart": true,
                                                 "guard": "stone", "guardChance": 0.5}},
      "overrides": {"30": {"tanks": 1}, "42": {"enemies": 2, "grandest": true}}})");
  const WorldPlan plan = ReadPlan((dir / "w1.json").string(), kPlans + "/kinds.json");
  struct Case {
    int level, third, enemiesMin, enemiesMax, tanks;
    bool apart, grandest;
  } cases[] = {
      {1, 1, 1, 1, 0, false, false},  {14, 1, 1, 1, 0, false, false},
      {15, 2, 1, 2, 0, false, false}, {28, 2, 1, 2, 0, false, false},
      {29, 3, 2, 2, 0, true, false},  {30, 3, 2, 2, 1, true, false},  // its override on top
      {42, 3, 2, 2, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(WorldPlan::ThirdOf(c.level), c.third);
    const Recipe r = plan.RecipeFor(c.level);
    EXPECT_EQ(r.enemies.min, c.enemiesMin);
    EXPECT_EQ(r.enemies.max, c.enemiesMax);
    EXPECT_EQ(r.tanks.min, c.tanks);
    EXPECT_EQ(r.enemiesApart, c.apart);
    EXPECT_EQ(r.grandest, c.grandest);
    EXPECT_EQ(r.guard, c.apart ? "stone" : "");
  }
  fs::remove_all(dir);
}

TEST(LevelPlan, AMalformedPlanNamesItsFault) {
  const fs::path dir = ScratchPath("plan_test");
  Write(dir / "w1.json", R"({"world": 1, "numeroDeSuelo": 1, "defaults": {
      "queues": [[0, 0, 0, 0]], "materials": {"marble": 1}}})");
  EXPECT_THAT([&] { ReadPlan((dir / "w1.json").string(), kPlans + "/kinds.json"); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("unknown material")));
  Write(dir / "w1.json", R"({"world": 1, "numeroDeSuelo": 1, "defaults": {
      "queues": [[0, 0, 0]]}})");
  EXPECT_THAT([&] { ReadPlan((dir / "w1.json").string(), kPlans + "/kinds.json"); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("four characters")));
  struct Case {
    const char* plan;
    const char* fault;
  } cases[] = {
      {R"({"world": 1, "numeroDeSuelo": 1, "defaults": {"queues": [[0, 0, 0, 0]]},
          "thirds": {"4": {"enemies": 2}}})",
       "thirds are 2 and 3"},
      // A slab is a plank only: no column of boxes can be made of it.
      {R"({"world": 1, "numeroDeSuelo": 1, "defaults": {"queues": [[0, 0, 0, 0]]},
          "thirds": {"3": {"guard": "slab"}}})",
       "is no material with boxes"},
      {R"({"world": 1, "numeroDeSuelo": 1, "defaults": {"queues": [[0, 0, 0, 0]],
          "guard": "rubber", "guardCap": "marble"}})",
       "is no material with boxes"},
      {R"({"world": 1, "numeroDeSuelo": 1, "defaults": {"queues": [[0, 0, 0, 0]],
          "enemiesApart": 1}})",
       "world 1 level 1"},
  };
  for (const Case& c : cases) {
    Write(dir / "w1.json", c.plan);
    EXPECT_THAT([&] { ReadPlan((dir / "w1.json").string(), kPlans + "/kinds.json"); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(c.fault)))
        << c.plan;
  }
  fs::remove_all(dir);
}

TEST_F(LevelGenTest, PiecesRestASkinApartAndNeverOverlap) {
  const PieceShapes shapes = ReadPieceShapes(stage_->content());
  // A plateau from x 4 to 8, one unit above the ground.
  Layout layout(shapes, {{3, -5}, {4, -4}, {8, -4}, {9, -5}});
  auto ground = layout.AddBlock(0, 0, kGroundTop, {1, 1}, 0);
  ASSERT_TRUE(ground);
  EXPECT_FLOAT_EQ(ground->y0, kGroundTop + Layout::kRestGap);
  auto above = layout.AddBlock(0, 0, ground->y1, {1, 1}, 0);
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->y0, ground->y1 + Layout::kRestGap, 0.001f);
  EXPECT_FALSE(layout.AddBlock(0, 0.5f, kGroundTop, {1, 1}, 0)) << "half over the first box";
  EXPECT_FALSE(layout.AddBlock(0, 3.8f, kGroundTop, {1, 1}, 0)) << "into the plateau's slope";
  EXPECT_TRUE(layout.AddBlock(0, 6, layout.SurfaceTop(5.5f, 6.5f), {1, 1}, 0)) << "on top";
  EXPECT_TRUE(layout.Level(4.5f, 7.5f));
  // The ground climbs from -5 to -4 between x 3 and 4, so the stretch from 2 to 5 is not level.
  EXPECT_FALSE(layout.Level(2, 5));

  // A plank turned on end stands half a unit wide and four tall.
  auto post = layout.AddBlock(1, 12, kGroundTop, {1, 1}, 90);
  ASSERT_TRUE(post);
  EXPECT_NEAR(post->width(), 0.5f, 0.001f);
  EXPECT_NEAR(post->height(), 4, 0.001f);

  const Layout::Mark mark = layout.Save();
  layout.AddEnemy(1, 20, kGroundTop);
  // Takes back what was added since the mark, here the enemy, from both the level and the placed
  // list.
  layout.Restore(mark);
  EXPECT_TRUE(layout.nivel().posicionesEnemigos.empty());
  // These are the box on the ground, the one on top of it, the one on the plateau and the post;
  // the two refused boxes and the withdrawn enemy do not count.
  EXPECT_EQ(layout.placed().size(), 4u);
}

TEST(LevelJson, TheContainerKeepsEverythingButItsLevelList) {
  const std::string before =
      "{\n  \"prefapsObjectos\": [\"Bloque\"],\n  \"niveles\": [\"levels/w1/001.json\"]\n}\n";
  EXPECT_EQ(ReplaceLevelList(before, {"levels/w1/001.json", "levels/w2/001.json"}),
            "{\n  \"prefapsObjectos\": [\"Bloque\"],\n  \"niveles\": [\n"
            "    \"levels/w1/001.json\",\n    \"levels/w2/001.json\"\n  ]\n}\n");
  // Text without a level list gives an empty result.
  EXPECT_EQ(ReplaceLevelList("{}", {}), "");
  EXPECT_EQ(Number(-2.98549f), "-2.985");
  EXPECT_EQ(Number(4.0f), "4");
  // Three decimals are kept, so this rounds to zero, and the minus sign goes with it.
  EXPECT_EQ(Number(-0.0001f), "0");
}

TEST_F(LevelGenTest, ARunKeepsHandKeptLevelsAndListsEveryLevelInOrder) {
  const fs::path tool = fs::path(dataDir_) / "tool", data = fs::path(dataDir_) / "data";
  // World 1 shortened to three levels.
  std::string plan = ReadText(kPlans + "/w1.json");
  plan.insert(plan.find('{') + 1, "\n  \"levels\": 3,");
  Write(tool / "plans" / "w1.json", plan);
  Write(tool / "plans" / "kinds.json", ReadText(kPlans + "/kinds.json"));
  Write(tool / "hand_kept.txt", "# mended by hand\nlevels/w1/002.json  # keep\n");
  Write(data / "container.json", ReadText(SourcePath("assets/data/container.json")));
  const std::string kept = "{\"hand\": \"made\"}\n";
  Write(data / "levels/w1/002.json", kept);

  RunOptions options;
  options.dataDir = data.string();
  options.toolDir = tool.string();
  std::FILE* log = std::tmpfile();
  ASSERT_EQ(level_gen::Run(*stage_, options, log), 0);
  EXPECT_EQ(ReadText(data / "levels/w1/002.json"), kept);
  EXPECT_TRUE(fs::exists(data / "levels/w1/001.json"));
  EXPECT_TRUE(fs::exists(data / "levels/w1/003.json"));
  const std::string container = ReadText(data / "container.json");
  EXPECT_THAT(container, HasSubstr("\"levels/w1/001.json\",\n    \"levels/w1/002.json\",\n    "
                                   "\"levels/w1/003.json\"\n  ]"));
  EXPECT_THAT(container, HasSubstr("\"prefapsObjectos\"")) << "the rest of the file stays";

  // A second run finds nothing to change.
  options.check = true;
  EXPECT_EQ(level_gen::Run(*stage_, options, log), 0);
  std::fclose(log);
}

// The shipped level set is the generator's own output: composed again in memory from the plans
// and seeds, not one generated file differs from what is committed (hand-kept files aside), so
// a change to the generator that moves a piece shows here, and so does a generated level
// edited by hand.
TEST_F(LevelGenTest, TheShippedLevelsAreWhatTheGeneratorWrites) {
  RunOptions options;
  options.dataDir = SourcePath("assets/data");
  options.toolDir = SourcePath("tools/level_gen");
  options.check = true;
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  const int code = level_gen::Run(*stage_, options, log);
  std::rewind(log);
  std::string said;
  for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log)) said += static_cast<char>(c);
  std::fclose(log);
  EXPECT_EQ(code, 0) << said;
  EXPECT_THAT(said, HasSubstr("world 9: 0 levels differ")) << said;
}

}  // namespace
}  // namespace level_gen_test
