// The soak: a short session plays every kind of attempt through the real game without a
// problem, samples memory as asked, and the command line refuses what it cannot use.
#include "endurance/soak.h"

#include <gmock/gmock.h>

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
