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

// The script's placing of `difficulty` (one per place, 1-based in order) over `movable`: place
// -> the place of the level that goes there.
std::map<int, int> Placed(const std::vector<double>& difficulty, const std::vector<int>& movable) {
  nlohmann::json levels = nlohmann::json::array();
  for (double d : difficulty) levels.push_back({{"difficulty", d}});
  const std::string program =
      "import importlib.util, json, sys\n"
      "spec = importlib.util.spec_from_file_location('tune', '" RESORTERA_SOURCE_DIR
      "/scripts/tune-levels.py')\n"
      "tune = importlib.util.module_from_spec(spec)\n"
      "spec.loader.exec_module(tune)\n"
      "args = json.load(sys.stdin)\n"
      "print(json.dumps(tune.rising_thirds(args['movable'], args['levels'])))\n";
  const std::string input = nlohmann::json{{"movable", movable}, {"levels", levels}}.dump();
  const std::string script = ScratchPath("tune_levels.py");
  FILE* f = std::fopen(script.c_str(), "w");
  if (!f) return {};
  std::fputs(program.c_str(), f);
  std::fclose(f);
  const auto [code, out] = RunCommand("echo '" + input + "' | python3 " + script);
  std::remove(script.c_str());
  EXPECT_EQ(code, 0) << out;
  std::map<int, int> placed;
  const nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
  if (!j.is_object()) return placed;
  for (auto it = j.begin(); it != j.end(); ++it)
    placed[std::stoi(it.key())] = it.value().get<int>();
  return placed;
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
