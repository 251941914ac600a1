// The soak: a short session plays every kind of attempt through the real game without a
// problem, samples memory as asked, and the command line refuses what it cannot use.
#include "endurance/soak.h"

#include <gmock/gmock.h>

#include <vector>

#include "tests/run_binary.h"

namespace {
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(Soak, AShortSessionGoesThroughTheGameAsAPlayerWould) {
  SoakOptions o;
  o.attempts = 40;
  o.sampleEvery = 10;
  o.seed = 3;
  o.assetsDir = std::string(RESORTERA_SOURCE_DIR) + "/assets";
  o.dataDir = ScratchPath("soak_data");
  const SoakReport r = RunSoak(o, nullptr);
  EXPECT_THAT(r.problems, IsEmpty());
  EXPECT_EQ(r.attempts, 40);
  ASSERT_EQ(r.samples.size(), 4u);
  EXPECT_EQ(r.samples.back().attempt, 40);
  EXPECT_GT(r.samples.back().residentKib, 0);
  // Every way through a level came up: wins and losses, each way out, the menu's video, the
  // shop and the power-ups, across several levels.
  EXPECT_GT(r.wins, 0);
  EXPECT_GT(r.losses, 0);
  EXPECT_GT(r.restarts, 0);
  EXPECT_GT(r.nextLevels, 0);
  EXPECT_GT(r.exits, 0);
  EXPECT_GT(r.pauses, 0);
  EXPECT_GT(r.videos, 0);
  EXPECT_GT(r.purchases, 0);
  EXPECT_GT(r.powerUps, 0);
  EXPECT_GT(r.levelsPlayed, 5);
  EXPECT_GE(r.shots, r.attempts);
}

// Memory is judged from the first sample to the last, whatever came between.
TEST(Soak, GrowthIsTheLastSampleAgainstTheFirst) {
  struct Case {
    std::vector<long long> kib;
    double growth;
  };
  for (const Case& c :
       {Case{{}, 0}, Case{{1000}, 0}, Case{{1000, 1050}, 5}, Case{{1000, 5000, 1100}, 10},
        Case{{2000, 1500}, -25}, Case{{0, 900}, 0}, Case{{800, 800, 800}, 0}}) {
    std::vector<SoakSample> samples;
    for (size_t i = 0; i < c.kib.size(); ++i)
      samples.push_back({static_cast<int>(i + 1) * 100, c.kib[i], 0});
    EXPECT_DOUBLE_EQ(GrowthPercent(samples), c.growth) << ::testing::PrintToString(c.kib);
  }
}

TEST(Soak, ASessionPassesOnlyWithoutProblemsInTimeAndWithinTheGrowth) {
  struct Case {
    bool problem, timedOut;
    double growth;
    bool passed;
  };
  for (const Case& c :
       {Case{false, false, 0, true}, Case{false, false, 5, true}, Case{false, false, 5.01, false},
        Case{false, false, -30, true}, Case{true, false, 0, false}, Case{false, true, 0, false}}) {
    SoakReport r;
    if (c.problem) r.problems.push_back("a fault");
    r.timedOut = c.timedOut;
    r.growthPercent = c.growth;
    EXPECT_EQ(r.Passed(5), c.passed) << c.problem << c.timedOut << " " << c.growth;
  }
}

TEST(Soak, TheCommandLineSaysWhatItRefuses) {
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"soak --attempts 0", "--attempts takes a whole number from 1"},
      {"soak --max-growth -1", "--max-growth takes a percentage above 0"},
      {"soak --frames 3", "unknown option --frames"},
      {"crash-test --kill-ms 50", "--kill-ms takes MIN-MAX milliseconds"},
      {"crash-test --kill-ms 90-20", "--kill-ms takes MIN-MAX milliseconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto [code, out] = RunResortera(c.args);
    EXPECT_EQ(code, 2);
    EXPECT_THAT(out, HasSubstr(c.says));
  }
  const auto [code, out] =
      RunResortera("soak --attempts 4 --sample-every 2 --data-dir " + ScratchPath("soak_cli"));
  EXPECT_EQ(code, 0) << out;
  EXPECT_THAT(out, HasSubstr("attempt 2: resident"));
  EXPECT_THAT(out, HasSubstr("soak passed"));
}

}  // namespace
