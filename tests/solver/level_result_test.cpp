// Level results: the report's JSON form reads back unchanged, and the per-world summary counts
// passes, the median shots to win, three-star levels and random-shot wins per world.
#include "solver/level_result.h"

#include <gtest/gtest.h>

namespace {

// Won builds a passing result from four numbers, and the tests send such results through two
// paths: ToJson to FromJson and back, and Summarize with SummaryTable. Each test then alters what
// it needs, such as an erased key or an unstable win. The summary expectations depend on the exact
// levels, shots and stars passed in, so changing one argument shifts several of them.
LevelResult Won(int level, int shots, int stars, int randomWins) {
  LevelResult r;
  r.level = level;
  r.passed = r.stable = r.won = true;
  r.shotsToWin = shots;
  r.stars = stars;
  r.bestScore = stars == 3 ? 52000 : 41000;
  r.randomShots = 10;
  r.randomWins = randomWins;
  return r;
}

TEST(LevelResult, JsonReadsBackUnchanged) {
  LevelResult r = Won(44, 2, 3, 4);
  r.file = "levels/w2/044.json";
  r.maxSpeed = 0.0125f;
  r.shotsTried = 37;
  r.simulatedSeconds = 181.5;
  r.wallSeconds = 0.75;
  // The top bit is set, so the value exceeds both a signed 64-bit integer and the 53 exact bits of
  // a double; a lossy number conversion would show.
  r.hash = 0xfedcba9876543210ull;
  r.failure = "";
  LevelResult back;
  ASSERT_TRUE(FromJson(nlohmann::json::parse(ToJson(r).dump()), back));
  EXPECT_EQ(ToJson(back), ToJson(r));
  EXPECT_EQ(back.hash, r.hash);

  nlohmann::json broken = ToJson(r);
  // A missing key and a wrongly typed value must both come back as false, not as an exception.
  broken.erase("stars");
  EXPECT_FALSE(FromJson(broken, back));
  broken = ToJson(r);
  broken["won"] = "yes";
  EXPECT_FALSE(FromJson(broken, back));
}

TEST(LevelResult, SummaryPerWorld) {
  LevelResult failed;
  failed.level = 3;
  failed.stable = true;
  failed.randomShots = 10;
  failed.failure = "no win found";
  // Won but not passed: its 4 shots enter the median, while the passed count stays at 2.
  LevelResult unstableWin = Won(4, 4, 1, 0);
  unstableWin.passed = unstableWin.stable = false;
  const std::vector<LevelResult> results = {Won(1, 1, 3, 5), Won(2, 2, 3, 1),  failed,
                                            unstableWin,     Won(43, 3, 2, 0), Won(44, 1, 3, 2)};
  const std::vector<WorldSummary> s = Summarize(results);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].world, 1);
  EXPECT_EQ(s[0].levels, 4);
  EXPECT_EQ(s[0].passed, 2);
  EXPECT_DOUBLE_EQ(s[0].medianShotsToWin, 2) << "won levels 1, 2, 4 shots";
  // Levels 1 and 2 out of all four, the failed one included.
  EXPECT_DOUBLE_EQ(s[0].threeStarShare, 0.5);
  EXPECT_DOUBLE_EQ(s[0].randomShotWinShare, 6.0 / 40);
  EXPECT_EQ(s[1].world, 2);
  EXPECT_EQ(s[1].passed, 2);
  EXPECT_DOUBLE_EQ(s[1].medianShotsToWin, 2) << "even count: mean of the middle two";
  EXPECT_DOUBLE_EQ(s[1].threeStarShare, 0.5);

  const std::string table = SummaryTable(results);
  EXPECT_NE(table.find("    1       4       2           2.0          50%               15%"),
            std::string::npos)
      << table;
  // Shots across both worlds sort to 1, 1, 2, 3, 4, giving 2.0.
  EXPECT_NE(table.find("  all       6       4           2.0          50%"), std::string::npos)
      << table;
}

}  // namespace
