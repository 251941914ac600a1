// Level results: the report's JSON form reads back unchanged, the per-world summary counts
// passes, the median shots to win, three-star levels and random-shot wins per world, and the
// design figures: difficulty by thirds, the finale's rank, unfair first shots, levels where a
// win using every character can give three stars, and enemies off screen while aiming.
#include "solver/level_result.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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
  r.hudCovered = 0;
  return r;
}

TEST(LevelResult, JsonReadsBackUnchanged) {
  LevelResult r = Won(44, 2, 3, 4);
  r.file = "levels/w2/044.json";
  r.maxSpeed = 0.0125f;
  r.shotsTried = 37;
  r.shotsBeforeWin = 21;
  r.otherArcWins = true;
  r.simulatedSeconds = 181.5;
  r.wallSeconds = 0.75;
  r.hash = 0xfedcba9876543210ull;
  r.failure = "";
  r.enemies = 3;
  r.blocks = 17;
  r.turnDownKept = false;
  r.offScreenWide = 1;
  r.offScreenNarrow = 2;
  r.hudCovered = 2;
  r.hudFirst = "block 4 under Hud puntos";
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
  broken.erase("otherArcWins");
  EXPECT_FALSE(FromJson(broken, back));
  broken = ToJson(r);
  broken.erase("shotsBeforeWin");
  EXPECT_FALSE(FromJson(broken, back));
  broken = ToJson(r);
  broken["firstShotWindow"].erase("pull97");
  EXPECT_FALSE(FromJson(broken, back));
  broken = ToJson(r);
  broken["offScreenWhileAiming"]["16:10"] = "two";
  EXPECT_FALSE(FromJson(broken, back));
  broken = ToJson(r);
  broken["hudOverPieces16:9"].erase("first");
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
  LevelResult moreShots = base, fewerRandomWins = base, moreEffort = base, searchedOn = base;
  moreShots.shotsToWin = 2;
  fewerRandomWins.randomWins = 1;
  moreEffort.shotsBeforeWin = 80;
  moreEffort.shotsTried = 80;
  // Shots played after the first three-star win (looking for a fairer one) are no effort.
  searchedOn.shotsTried = 80;
  EXPECT_DOUBLE_EQ(base.Difficulty(), 1 + 0.5);
  EXPECT_GT(moreShots.Difficulty(), base.Difficulty());
  EXPECT_GT(fewerRandomWins.Difficulty(), base.Difficulty());
  EXPECT_GT(moreEffort.Difficulty(), base.Difficulty());
  EXPECT_DOUBLE_EQ(searchedOn.Difficulty(), base.Difficulty());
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
  results[5].hudCovered = 2;       // level 42: two pieces under the HUD ...
  results[9].hudCovered = 1;       // ... and level 84: one
  results[6].won = false;          // level 43: no win is not an unfair shot
  results[6].shortPullKept = false;
  for (LevelResult& r : results) r.otherArcWins = true;
  results[0].otherArcWins = false;  // level 1: its wins start with one arc only
  results[6].otherArcWins = false;  // level 43: no win, no route counted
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
  EXPECT_EQ(s[0].hudCovered, 1);
  EXPECT_EQ(s[1].hudCovered, 1);
  EXPECT_EQ(s[0].oneArcOnly, 1);
  EXPECT_EQ(s[1].finaleRank, 4);
  EXPECT_EQ(s[1].unfairFirstShots, 0);
  EXPECT_EQ(s[1].oneArcOnly, 0);

  const std::string table = DesignTable(results);
  EXPECT_NE(table.find("    1   1.20  2.00  4.00            2                   1"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("targets: 1 first shots below +-1 deg / -3 % pull; finales among the "
                       "three hardest: 1 of 2; 1 levels where a win using every character can "
                       "give three stars; 1 levels with an enemy off screen while aiming at "
                       "16:9, 2 at 16:10; 2 levels with a piece under the HUD at 16:9"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("routes: 1 won levels whose three-star wins start with one arc only"),
            std::string::npos)
      << table;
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

// Each value of a result goes to its own field: no two fields share a value here, so a field
// written from the wrong member shows.
TEST(LevelResult, EveryFieldOfTheReportHoldsItsOwnValue) {
  LevelResult r;
  r.level = 45;
  r.file = "levels/w2/045.json";
  r.passed = false;
  r.stable = true;
  r.maxSpeed = 0.0125f;
  r.won = true;
  r.shotsToWin = 2;
  r.bestScore = 48123;
  r.stars = 1;
  r.randomShots = 17;
  r.randomWins = 5;
  r.shotsTried = 37;
  r.simulatedSeconds = 181.5;
  r.wallSeconds = 0.75;
  r.hash = 0x0edcba9876543210ull;
  r.failure = "no win found";
  r.enemies = 3;
  r.blocks = 11;
  r.turnUpKept = true;
  r.turnDownKept = false;
  r.shortPullKept = true;
  r.offScreenWide = 6;
  r.offScreenNarrow = 4;
  r.hudCovered = 3;
  r.hudFirst = "enemy 2 under Boton habilidad 0";
  const nlohmann::json j = ToJson(r);
  struct Field {
    const char* pointer;
    nlohmann::json value;
  };
  for (const Field& f : {
           Field{"/level", 45},
           Field{"/file", "levels/w2/045.json"},
           Field{"/passed", false},
           Field{"/stable", true},
           Field{"/maxSpeedAt6s", 0.0125f},
           Field{"/won", true},
           Field{"/shotsToWin", 2},
           Field{"/bestScore", 48123},
           Field{"/stars", 1},
           Field{"/randomShots", 17},
           Field{"/randomWins", 5},
           Field{"/shotsTried", 37},
           Field{"/simulatedSeconds", 181.5},
           Field{"/wallSeconds", 0.75},
           Field{"/hash", "0edcba9876543210"},
           Field{"/failure", "no win found"},
           Field{"/enemies", 3},
           Field{"/blocks", 11},
           Field{"/firstShotWindow/turnUp1", true},
           Field{"/firstShotWindow/turnDown1", false},
           Field{"/firstShotWindow/pull97", true},
           Field{"/firstShotWindow/fair", false},
           Field{"/offScreenWhileAiming/16:9", 6},
           Field{"/offScreenWhileAiming/16:10", 4},
           Field{"/hudOverPieces16:9/pieces", 3},
           Field{"/hudOverPieces16:9/first", "enemy 2 under Boton habilidad 0"},
       }) {
    SCOPED_TRACE(f.pointer);
    const nlohmann::json::json_pointer at(f.pointer);
    ASSERT_TRUE(j.contains(at));
    EXPECT_EQ(j.at(at), f.value);
  }
  EXPECT_DOUBLE_EQ(j.at("difficulty").get<double>(), r.Difficulty());
  EXPECT_EQ(j.at("everyCharacterThreeStars"), r.EveryCharacterThreeStars());

  // Read back, every member is the one written.
  LevelResult back;
  ASSERT_TRUE(FromJson(j, back));
  EXPECT_EQ(back.level, 45);
  EXPECT_EQ(back.file, r.file);
  EXPECT_EQ(back.passed, false);
  EXPECT_EQ(back.stable, true);
  EXPECT_FLOAT_EQ(back.maxSpeed, 0.0125f);
  EXPECT_EQ(back.won, true);
  EXPECT_EQ(back.shotsToWin, 2);
  EXPECT_EQ(back.bestScore, 48123);
  EXPECT_EQ(back.stars, 1);
  EXPECT_EQ(back.randomShots, 17);
  EXPECT_EQ(back.randomWins, 5);
  EXPECT_EQ(back.shotsTried, 37);
  EXPECT_DOUBLE_EQ(back.simulatedSeconds, 181.5);
  EXPECT_DOUBLE_EQ(back.wallSeconds, 0.75);
  EXPECT_EQ(back.hash, r.hash);
  EXPECT_EQ(back.failure, r.failure);
  EXPECT_EQ(back.enemies, 3);
  EXPECT_EQ(back.blocks, 11);
  EXPECT_EQ(back.turnUpKept, true);
  EXPECT_EQ(back.turnDownKept, false);
  EXPECT_EQ(back.shortPullKept, true);
  EXPECT_EQ(back.offScreenWide, 6);
  EXPECT_EQ(back.offScreenNarrow, 4);
  EXPECT_EQ(back.hudCovered, 3);
  EXPECT_EQ(back.hudFirst, r.hudFirst);
}

// The median of the shots to win over the won levels of a world, given in any order: the
// middle value of an odd count, the mean of the middle two of an even one.
TEST(LevelResult, MedianShotsToWinOnOddAndEvenCounts) {
  struct Case {
    std::vector<int> shots;  // of the won levels, in level order
    double median;
    const char* printed;  // as the table shows it
  };
  for (const Case& c : {
           Case{{}, 0, "0.0"},
           Case{{3}, 3, "3.0"},
           Case{{4, 1}, 2.5, "2.5"},
           Case{{2, 1}, 1.5, "1.5"},
           Case{{3, 1, 2}, 2, "2.0"},
           Case{{4, 4, 1, 2}, 3, "3.0"},
           Case{{1, 3, 4, 2}, 2.5, "2.5"},
           Case{{2, 1, 4, 3, 4}, 3, "3.0"},
           Case{{4, 1, 1, 2, 3, 1}, 1.5, "1.5"},
       }) {
    SCOPED_TRACE(::testing::PrintToString(c.shots));
    std::vector<LevelResult> results;
    for (size_t i = 0; i < c.shots.size(); ++i)
      results.push_back(Won(static_cast<int>(i) + 1, c.shots[i], 3, 1));
    // A level not won has no shots to win, whatever the field holds.
    LevelResult lost;
    lost.level = static_cast<int>(c.shots.size()) + 1;
    lost.shotsToWin = 4;
    results.push_back(lost);
    const std::vector<WorldSummary> s = Summarize(results);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_DOUBLE_EQ(s[0].medianShotsToWin, c.median);
    char line[64];
    std::snprintf(line, sizeof line, "    1  %6zu  %6zu  %12s", results.size(), c.shots.size(),
                  c.printed);
    EXPECT_NE(SummaryTable(results).find(line), std::string::npos) << SummaryTable(results);
  }
}

TEST(LevelResult, EveryFieldOfAWorldSummaryHoldsItsOwnValue) {
  WorldSummary w;
  w.world = 3;
  w.levels = 41;
  w.passed = 39;
  w.medianShotsToWin = 2.5;
  w.threeStarShare = 0.75;
  w.randomShotWinShare = 0.125;
  w.difficultyByThird[0] = 1.25;
  w.difficultyByThird[1] = 2.25;
  w.difficultyByThird[2] = 3.5;
  w.finaleRank = 2;
  w.unfairFirstShots = 7;
  w.everyCharacterThreeStars = 5;
  w.offScreenWide = 8;
  w.offScreenNarrow = 9;
  w.hudCovered = 4;
  const nlohmann::json j = ToJson(w);
  EXPECT_EQ(j, nlohmann::json::parse(R"({
      "world": 3, "levels": 41, "passed": 39, "medianShotsToWin": 2.5, "threeStarShare": 0.75,
      "randomShotWinShare": 0.125, "difficultyByThird": [1.25, 2.25, 3.5], "finaleRank": 2,
      "unfairFirstShots": 7, "everyCharacterThreeStars": 5,
      "offScreenWhileAiming": {"16:9": 8, "16:10": 9}, "hudOverPieces16:9": 4})"));
}

}  // namespace
