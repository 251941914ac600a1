// Level results: the report's JSON form reads back unchanged, the per-world summary counts
// passes, the median shots to win, three-star levels and random-shot wins per world, and the
// design figures: difficulty by thirds, the finale's rank, unfair first shots, levels where a
// win using every character can give three stars, and enemies off screen while aiming.
#include "solver/level_result.h"

#include <gtest/gtest.h>

namespace {

LevelResult Won(int level, int shots, int stars, int randomWins) {
  LevelResult r;
  r.level = level;
  r.passed = r.stable = r.won = true;
  r.shotsToWin = shots;
  r.stars = stars;
  r.bestScore = stars == 3 ? 52000 : 41000;
  r.randomShots = 10;
  r.randomWins = randomWins;
  r.enemies = 2;
  r.turnUpKept = r.turnDownKept = r.shortPullKept = true;
  r.offScreenWide = r.offScreenNarrow = 0;
  return r;
}

TEST(LevelResult, JsonReadsBackUnchanged) {
  LevelResult r = Won(44, 2, 3, 4);
  r.file = "levels/w2/044.json";
  r.maxSpeed = 0.0125f;
  r.shotsTried = 37;
  r.simulatedSeconds = 181.5;
  r.wallSeconds = 0.75;
  r.hash = 0xfedcba9876543210ull;
  r.failure = "";
  r.enemies = 3;
  r.blocks = 17;
  r.turnDownKept = false;
  r.offScreenWide = 1;
  r.offScreenNarrow = 2;
  LevelResult back;
  ASSERT_TRUE(FromJson(nlohmann::json::parse(ToJson(r).dump()), back));
  EXPECT_EQ(ToJson(back), ToJson(r));
  EXPECT_EQ(back.hash, r.hash);

  nlohmann::json broken = ToJson(r);
  broken.erase("stars");
  EXPECT_FALSE(FromJson(broken, back));
  broken = ToJson(r);
  broken["won"] = "yes";
  EXPECT_FALSE(FromJson(broken, back));
  broken = ToJson(r);
  broken["firstShotWindow"].erase("pull97");
  EXPECT_FALSE(FromJson(broken, back));
  broken = ToJson(r);
  broken["offScreenWhileAiming"]["16:10"] = "two";
  EXPECT_FALSE(FromJson(broken, back));
}

TEST(LevelResult, BestScoreUsingEveryCharacterAndItsStars) {
  // The best such win: every enemy but the last to the first character at its top draw, the
  // last to the fourth, and every block after a restart.
  struct Case {
    int enemies, blocks, best;
    bool threeStars;
  } cases[] = {
      {0, 0, 0, false},
      {1, 0, 9999 + 5000, false},
      {2, 0, (49999 / 2 + 5000) + (9999 / 2 + 5000), false},  // 39998
      {2, 100, 39998 + 10000, false},
      {2, 101, 39998 + 10100, true},
      {3, 0, 2 * (49999 / 3 + 5000) + (9999 / 3 + 5000), true},  // 51665
      {7, 0, 6 * (49999 / 7 + 5000) + (9999 / 7 + 5000), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BestScoreUsingEveryCharacter(c.enemies, c.blocks), c.best)
        << c.enemies << " enemies, " << c.blocks << " blocks";
    LevelResult r;
    r.enemies = c.enemies;
    r.blocks = c.blocks;
    EXPECT_EQ(r.EveryCharacterThreeStars(), c.threeStars) << c.enemies << " enemies";
  }
}

TEST(LevelResult, FirstShotIsFairOnlyWhenEverySlipStillWins) {
  LevelResult r = Won(1, 1, 3, 0);
  EXPECT_TRUE(r.FairFirstShot());
  for (bool LevelResult::*kept :
       {&LevelResult::turnUpKept, &LevelResult::turnDownKept, &LevelResult::shortPullKept}) {
    LevelResult slipped = r;
    slipped.*kept = false;
    EXPECT_FALSE(slipped.FairFirstShot());
  }
  LevelResult lost = r;
  lost.won = false;
  EXPECT_FALSE(lost.FairFirstShot()) << "no win, nothing to keep";
}

TEST(LevelResult, DifficultyGrowsWithShotsMissedRandomShotsAndEffort) {
  const LevelResult base = Won(1, 1, 3, 5);
  LevelResult moreShots = base, fewerRandomWins = base, moreEffort = base;
  moreShots.shotsToWin = 2;
  fewerRandomWins.randomWins = 1;
  moreEffort.shotsTried = 80;
  EXPECT_DOUBLE_EQ(base.Difficulty(), 1 + 0.5);
  EXPECT_GT(moreShots.Difficulty(), base.Difficulty());
  EXPECT_GT(fewerRandomWins.Difficulty(), base.Difficulty());
  EXPECT_GT(moreEffort.Difficulty(), base.Difficulty());
  EXPECT_LT(moreEffort.Difficulty(), base.Difficulty() + 1) << "effort adds a share below 1";
}

TEST(LevelResult, DesignSummaryPerWorld) {
  // World 1: difficulty rises by thirds and the finale is the second hardest; world 2: the
  // finale is the easiest of four.
  std::vector<LevelResult> results;
  auto add = [&](int level, int shots, int randomWins) {
    results.push_back(Won(level, shots, 3, randomWins));
    return &results.back();
  };
  add(1, 1, 10);
  add(14, 1, 6);
  add(15, 2, 10);
  add(29, 3, 10);
  add(41, 4, 0);
  add(42, 3, 0);
  add(43, 2, 0);
  add(44, 3, 0);
  add(45, 2, 0);
  add(84, 1, 10);
  results[1].turnUpKept = false;   // level 14: unfair
  results[3].enemies = 3;          // level 29: four characters can give 3 stars
  results[4].offScreenWide = 2;    // level 41: two enemies off at 16:9 ...
  results[4].offScreenNarrow = 3;  // ... three at 16:10
  results[5].offScreenNarrow = 1;  // level 42: one off at 16:10 only
  results[6].won = false;          // level 43: no win is not an unfair shot
  results[6].shortPullKept = false;
  const std::vector<WorldSummary> s = Summarize(results);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_DOUBLE_EQ(s[0].difficultyByThird[0], (1 + 0.0 + 1 + 0.4) / 2);
  EXPECT_DOUBLE_EQ(s[0].difficultyByThird[1], 2 + 0.0);
  EXPECT_DOUBLE_EQ(s[0].difficultyByThird[2], ((3 + 0.0) + (4 + 1.0) + (3 + 1.0)) / 3);
  EXPECT_EQ(s[0].finaleRank, 2);
  EXPECT_EQ(s[0].unfairFirstShots, 1);
  EXPECT_EQ(s[0].everyCharacterThreeStars, 1);
  EXPECT_EQ(s[0].offScreenWide, 1);
  EXPECT_EQ(s[0].offScreenNarrow, 2);
  EXPECT_EQ(s[1].finaleRank, 4);
  EXPECT_EQ(s[1].unfairFirstShots, 0);

  const std::string table = DesignTable(results);
  EXPECT_NE(table.find("    1   1.20  2.00  4.00            2                   1"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("targets: 1 first shots below +-1 deg / -3 % pull; finales among the "
                       "three hardest: 1 of 2; 1 levels where a win using every character can "
                       "give three stars; 1 levels with an enemy off screen while aiming at "
                       "16:9, 2 at 16:10"),
            std::string::npos)
      << table;
}

TEST(LevelResult, SummaryPerWorld) {
  LevelResult failed;
  failed.level = 3;
  failed.stable = true;
  failed.randomShots = 10;
  failed.failure = "no win found";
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
  EXPECT_NE(table.find("  all       6       4           2.0          50%"), std::string::npos)
      << table;
}

}  // namespace
