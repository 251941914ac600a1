// scripts/tune-levels.py's ordering of a world: the places it may move are filled from the
// easiest level to the hardest, the finale's place gets the hardest, each third of the world
// ends up harder on average than the one before it even when the lessons it keeps in place
// weigh on the first (and the last two keep rising when they cannot), and no level is lost or
// taken twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/run_binary.h"

namespace {

constexpr int kPerWorld = 42;

// Runs `call` (a Python expression over the tuner module `tune` and the parsed input `args`)
// and returns its value read back as JSON (null when the script failed).
nlohmann::json CallTuner(const std::string& call, const nlohmann::json& input) {
  const std::string program =
      "import importlib.util, json, sys\n"
      "spec = importlib.util.spec_from_file_location('tune', '" RESORTERA_SOURCE_DIR
      "/scripts/tune-levels.py')\n"
      "tune = importlib.util.module_from_spec(spec)\n"
      "spec.loader.exec_module(tune)\n"
      "args = json.load(open(sys.argv[1]))\n"
      "print(json.dumps(" +
      call + "))\n";
  const std::string script = ScratchPath("tune_levels.py"), in = ScratchPath("tune_levels.json");
  FILE* f = std::fopen(script.c_str(), "w");
  FILE* g = std::fopen(in.c_str(), "w");
  if (!f || !g) return {};
  std::fputs(program.c_str(), f);
  std::fputs(input.dump().c_str(), g);
  std::fclose(f);
  std::fclose(g);
  const auto [code, out] = RunCommand("python3 " + script + " " + in);
  std::remove(script.c_str());
  std::remove(in.c_str());
  EXPECT_EQ(code, 0) << out;
  return nlohmann::json::parse(out, nullptr, false);
}

// A report's levels of these difficulties, one per place.
nlohmann::json Levels(const std::vector<double>& difficulty) {
  nlohmann::json levels = nlohmann::json::array();
  for (double d : difficulty) levels.push_back({{"difficulty", d}});
  return levels;
}

// Reads a placing (place -> the place of the level that goes there) back.
std::map<int, int> Placing(const nlohmann::json& j) {
  std::map<int, int> placed;
  if (!j.is_object()) return placed;
  for (auto it = j.begin(); it != j.end(); ++it)
    placed[std::stoi(it.key())] = it.value().get<int>();
  return placed;
}

// The script's placing of `difficulty` (one per place, 1-based in order) over `movable`: place
// -> the place of the level that goes there.
std::map<int, int> Placed(const std::vector<double>& difficulty, const std::vector<int>& movable) {
  return Placing(CallTuner("tune.rising_thirds(args['movable'], args['levels'])",
                           {{"movable", movable}, {"levels", Levels(difficulty)}}));
}

int Third(int place) {
  return (place - 1) * 3 / kPerWorld;
}

TEST(TuneLevels, AWorldIsOrderedByDifficultyWithItsThirdsRisingAndItsFinaleTheHardest) {
  struct Case {
    const char* name;
    std::vector<int> fixed;  // places kept (lessons, hand-kept levels)
    double fixedDifficulty;  // what each of them measures
    bool firstThirdEasiest;  // false: the lessons alone outweigh what the rest can give
  } cases[] = {
      {"nothing kept", {}, 0, true},
      {"easy lessons first", {1, 2, 3, 4, 5}, 1.0, true},
      {"hard lessons weigh on the first third", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2.0, true},
      {"lessons harder than the rest can follow", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2.6, false},
      {"a hand-kept level in the middle", {1, 20}, 2.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Levels of difficulty 1.0 to 3.05, shuffled over the places by a fixed stride.
    std::vector<double> difficulty(kPerWorld);
    for (int i = 0; i < kPerWorld; ++i)
      difficulty[static_cast<size_t>((i * 17) % kPerWorld)] = 1 + 0.05 * i;
    for (int place : c.fixed) difficulty[static_cast<size_t>(place - 1)] = c.fixedDifficulty;
    std::vector<int> movable;
    for (int place = 1; place <= kPerWorld; ++place)
      if (std::find(c.fixed.begin(), c.fixed.end(), place) == c.fixed.end())
        movable.push_back(place);

    const std::map<int, int> placed = Placed(difficulty, movable);
    ASSERT_EQ(placed.size(), movable.size());
    std::set<int> sources;
    for (const auto& [place, source] : placed) {
      EXPECT_TRUE(std::find(movable.begin(), movable.end(), place) != movable.end()) << place;
      sources.insert(source);
    }
    EXPECT_EQ(sources, std::set<int>(movable.begin(), movable.end())) << "each level once";

    // What each place holds after the move.
    std::vector<double> after = difficulty;
    for (const auto& [place, source] : placed)
      after[static_cast<size_t>(place - 1)] = difficulty[static_cast<size_t>(source - 1)];
    double sum[3] = {0, 0, 0};
    int count[3] = {0, 0, 0};
    for (int place = 1; place <= kPerWorld; ++place) {
      sum[Third(place)] += after[static_cast<size_t>(place - 1)];
      ++count[Third(place)];
    }
    if (c.firstThirdEasiest) {
      EXPECT_LT(sum[0] / count[0], sum[1] / count[1]);
    }
    EXPECT_LT(sum[1] / count[1], sum[2] / count[2]) << "the later thirds keep rising";
    const double hardest = *std::max_element(after.begin(), after.end());
    EXPECT_EQ(after[kPerWorld - 1], hardest) << "the finale is the hardest";
    // Inside each third the moved levels rise.
    for (int t = 0; t < 3; ++t) {
      double last = 0;
      for (int place : movable) {
        if (Third(place) != t) continue;
        EXPECT_GE(after[static_cast<size_t>(place - 1)], last) << "place " << place;
        last = after[static_cast<size_t>(place - 1)];
      }
    }
  }
}

}  // namespace

namespace {

// A plan whose later thirds are built apart: levels sort within their own third only, so a hard
// level of the first third stays there; the finale with a recipe of its own keeps its place.
TEST(TuneLevels, ALevelIsOrderedOnlyAmongTheLevelsOfItsThird) {
  std::vector<double> difficulty(kPerWorld);
  for (int i = 0; i < kPerWorld; ++i)
    difficulty[static_cast<size_t>((i * 17) % kPerWorld)] = 1 + 0.05 * i;
  std::vector<std::vector<int>> groups(3);
  for (int place = 1; place < kPerWorld; ++place)
    groups[static_cast<size_t>(Third(place))].push_back(place);
  const std::map<int, int> placed =
      Placing(CallTuner("tune.order_groups(args['groups'], args['levels'])",
                        {{"groups", groups}, {"levels", Levels(difficulty)}}));
  ASSERT_EQ(placed.size(), static_cast<size_t>(kPerWorld - 1));
  EXPECT_EQ(placed.count(kPerWorld), 0u) << "the finale is not moved";
  for (const auto& [place, source] : placed) EXPECT_EQ(Third(place), Third(source)) << place;
  for (const std::vector<int>& group : groups)
    for (size_t i = 1; i < group.size(); ++i)
      EXPECT_LE(difficulty[static_cast<size_t>(placed.at(group[i - 1]) - 1)],
                difficulty[static_cast<size_t>(placed.at(group[i]) - 1)])
          << "place " << group[i];
}

// What the tuner reseeds for: each case is one level's report entry with one thing changed.
TEST(TuneLevels, ALevelMissesWhatItsRecipePromises) {
  const nlohmann::json fine = {{"passed", true},
                               {"stars", 3},
                               {"firstShotWindow", {{"fair", true}}},
                               {"everyCharacterThreeStars", false},
                               {"offScreenWhileAiming", {{"16:9", 0}, {"16:10", 0}}},
                               {"hudOverPieces16:9", {{"pieces", 0}}},
                               {"enemies", 2},
                               {"shotsToWin", 2},
                               {"otherArcWins", true}};
  struct Case {
    const char* what;
    nlohmann::json change;
    bool apart, misses;
  } cases[] = {
      {"a fine level", {}, true, false},
      {"two stars at best", {{"stars", 2}}, false, true},
      {"an unfair first shot", {{"firstShotWindow", {{"fair", false}}}}, false, true},
      {"enemies apart, one shot wins", {{"shotsToWin", 1}}, true, true},
      {"enemies together, one shot wins", {{"shotsToWin", 1}}, false, false},
      {"one enemy apart, one shot wins", {{"shotsToWin", 1}, {"enemies", 1}}, true, false},
      {"a piece under the HUD", {{"hudOverPieces16:9", {{"pieces", 1}}}}, false, true},
  };
  for (const Case& c : cases) {
    nlohmann::json r = fine;
    for (auto it = c.change.begin(); it != c.change.end(); ++it) r[it.key()] = it.value();
    const nlohmann::json missed =
        CallTuner("tune.misses(args['r'], False, args['apart'])", {{"r", r}, {"apart", c.apart}});
    EXPECT_EQ(missed, c.misses) << c.what;
  }
}

// The plan as the generator merges it, and the figures per third the report gives.
TEST(TuneLevels, ARecipeMergesItsThirdAndOverrideAndFiguresGoByThird) {
  const nlohmann::json plan = {
      {"defaults", {{"enemies", {1, 1}}, {"tanks", {0, 0}}}},
      {"thirds", {{"3", {{"enemies", {2, 2}}, {"enemiesApart", true}}}}},
      {"overrides",
       {{"42", {{"idea", "finale"}, {"tanks", {1, 1}}}}, {"2", {{"idea", "a lesson"}}}}}};
  const nlohmann::json merged = CallTuner(
      "[tune.recipe(args['plan'], l) for l in (14, 29, 42)] + "
      "[tune.has_own_recipe(args['plan'], l) for l in (2, 41, 42)]",
      {{"plan", plan}});
  ASSERT_TRUE(merged.is_array());
  EXPECT_EQ(merged[0]["enemies"], nlohmann::json({1, 1}));
  EXPECT_FALSE(merged[0].contains("enemiesApart"));
  EXPECT_EQ(merged[1]["enemies"], nlohmann::json({2, 2}));
  EXPECT_EQ(merged[2]["tanks"], nlohmann::json({1, 1}));
  EXPECT_EQ(merged[2]["enemiesApart"], true);
  EXPECT_EQ(merged[3], false) << "an idea alone is no recipe";
  EXPECT_EQ(merged[4], false);
  EXPECT_EQ(merged[5], true);

  // Two levels of world 1's first third and one of world 2's last.
  const nlohmann::json levels = {{{"level", 1},
                                  {"won", true},
                                  {"shotsToWin", 1},
                                  {"randomShots", 12},
                                  {"randomWins", 6},
                                  {"shotsBeforeWin", 2},
                                  {"difficulty", 1.5}},
                                 {{"level", 14},
                                  {"won", true},
                                  {"shotsToWin", 2},
                                  {"randomShots", 12},
                                  {"randomWins", 0},
                                  {"shotsBeforeWin", 30},
                                  {"difficulty", 3.2}},
                                 {{"level", 71},
                                  {"won", true},
                                  {"shotsToWin", 2},
                                  {"randomShots", 12},
                                  {"randomWins", 3},
                                  {"shotsBeforeWin", 10},
                                  {"difficulty", 2.8}}};
  const nlohmann::json figures =
      CallTuner("[[k[0], k[1], v] for k, v in tune.third_figures(args['levels']).items()]",
                {{"levels", levels}});
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0][0], 1);
  EXPECT_EQ(figures[0][1], 1);
  const nlohmann::json& first = figures[0][2];
  EXPECT_EQ(first["levels"], 2);
  EXPECT_DOUBLE_EQ(first["shotsToWin"].get<double>(), 1.5);
  EXPECT_EQ(first["firstShotWins"], 1);
  EXPECT_DOUBLE_EQ(first["randomWinShare"].get<double>(), 0.25);
  EXPECT_DOUBLE_EQ(first["effort"].get<double>(), 16);
  EXPECT_EQ(figures[1][0], 2);
  EXPECT_EQ(figures[1][1], 3) << "level 71 is world 2's 29th";
}

// Places that ask for a tall level take levels only from places that ask for one too, and a
// third the plan builds apart keeps its own: a short level moved where height is asked would
// not stand, and the generator would draw another in its place.
TEST(TuneLevels, APlaceAskedToBeTallGetsALevelFromAPlaceAskedTheSame) {
  std::vector<double> difficulty(kPerWorld);
  for (int i = 0; i < kPerWorld; ++i)
    difficulty[static_cast<size_t>((i * 11) % kPerWorld)] = 1 + 0.05 * i;
  const nlohmann::json plan = {{"thirds", {{"3", {{"enemiesApart", true}}}}}};
  std::vector<int> tall;
  for (int place = 3; place <= kPerWorld; place += 3) tall.push_back(place);
  const std::vector<int> fixed = {1, kPerWorld};
  const std::map<int, int> placed = Placing(CallTuner(
      "tune.placing(args['plan'], args['levels'], set(args['fixed']), set(args['tall']))",
      {{"plan", plan}, {"levels", Levels(difficulty)}, {"fixed", fixed}, {"tall", tall}}));
  ASSERT_EQ(placed.size(), static_cast<size_t>(kPerWorld - 2));
  const auto isTall = [&](int place) {
    return std::find(tall.begin(), tall.end(), place) != tall.end();
  };
  std::set<int> sources;
  for (const auto& [place, source] : placed) {
    EXPECT_EQ(isTall(place), isTall(source)) << place << " from " << source;
    EXPECT_EQ(Third(place) == 2, Third(source) == 2) << place << " from " << source;
    sources.insert(source);
  }
  EXPECT_EQ(sources.size(), placed.size()) << "a level placed twice";
  EXPECT_EQ(sources.count(1) + sources.count(kPerWorld), 0u) << "a fixed level moved";
}

}  // namespace
