// `resortera solve` and `resortera validate` on fixture levels and on the shipped ones: a win
// is found and its recording replays to the same hash; a level nobody can win and a level
// that falls over by itself fail with their reasons; the report agrees whatever the number of
// workers; bad command lines are refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/run_binary.h"
#include "tests/solver/solver_fixture.h"

namespace {

using solver_test::SolverAssets;

std::string Fixture(const char* file) {
  return std::string(RESORTERA_SOURCE_DIR) + "/tests/fixtures/solver/" + file;
}

std::string TempPath(const char* name) {
  return "/tmp/resortera-solver-" + std::to_string(getpid()) + "-" + name;
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The "hash XXXXXXXXXXXXXXXX" a run printed, or "".
std::string HashIn(const std::string& output) {
  for (size_t at = output.find("hash "); at != std::string::npos;
       at = output.find("hash ", at + 1)) {
    const std::string digits = output.substr(at + 5, 16);
    if (digits.size() == 16 && digits.find_first_not_of("0123456789abcdef") == std::string::npos)
      return digits;
  }
  return "";
}

TEST(SolveCommand, WinsTheOneShotLevelAndItsRecordingReplaysToTheSameHash) {
  SolverAssets assets;
  const std::string content = " --assets " + assets.root();
  // The fixture is what it claims: its known shot wins.
  const auto known = RunResortera("--headless --level 1 --dt 0.02 --script " +
                                  Fixture("one_shot_win.json") + content);
  ASSERT_EQ(known.first, 0) << known.second;

  const std::string out = TempPath("one_shot.json");
  const auto solved = RunResortera("solve --level 1 --out " + out + content);
  ASSERT_EQ(solved.first, 0) << solved.second;
  EXPECT_NE(solved.second.find("best attempt: won with 1 shot"), std::string::npos)
      << solved.second;
  const std::string hash = HashIn(solved.second);
  ASSERT_FALSE(hash.empty()) << solved.second;

  const nlohmann::json recording = ReadJson(out);
  ASSERT_TRUE(recording.is_object());
  EXPECT_EQ(recording["recording"]["level"], 1);
  ASSERT_EQ(recording["events"].size(), 1u);
  EXPECT_TRUE(recording["events"][0].contains("shoot"));
  const auto replay = RunResortera("--headless --replay " + out + " --hash" + content);
  ASSERT_EQ(replay.first, 0) << replay.second;
  EXPECT_EQ(HashIn(replay.second), hash) << replay.second;
  std::remove(out.c_str());
}

TEST(ValidateCommand, ReportsEveryLevelWithItsFailureAndExitsOne) {
  SolverAssets assets;
  const std::string report = TempPath("fixture-report.json");
  const auto run = RunResortera("validate --jobs 2 --budget 300 --report " + report + " --assets " +
                                assets.root());
  EXPECT_EQ(run.first, 1) << run.second;
  EXPECT_NE(run.second.find("1 of 3 levels passed"), std::string::npos) << run.second;
  EXPECT_NE(run.second.find("world  levels  passed  median shots  three stars  random shot wins"),
            std::string::npos)
      << run.second;
  EXPECT_NE(run.second.find("    1       3       1"), std::string::npos) << run.second;

  const nlohmann::json doc = ReadJson(report);
  ASSERT_TRUE(doc.is_object()) << "no report at " << report;
  ASSERT_EQ(doc["levels"].size(), 3u);
  const nlohmann::json& oneShot = doc["levels"][0];
  EXPECT_EQ(oneShot["level"], 1);
  EXPECT_EQ(oneShot["file"], "levels/f/one_shot.json");
  EXPECT_TRUE(oneShot["passed"]);
  EXPECT_TRUE(oneShot["stable"]);
  EXPECT_TRUE(oneShot["won"]);
  EXPECT_LE(oneShot["maxSpeedAt6s"].get<double>(), 0.05);
  EXPECT_EQ(oneShot["shotsToWin"], 1);
  EXPECT_EQ(oneShot["stars"], 3);
  EXPECT_GE(oneShot["bestScore"].get<int>(), 50000);
  EXPECT_EQ(oneShot["failure"], "");
  EXPECT_EQ(oneShot["randomShots"], 12);

  const nlohmann::json& sealed = doc["levels"][1];
  EXPECT_FALSE(sealed["passed"]);
  EXPECT_TRUE(sealed["stable"]);
  EXPECT_FALSE(sealed["won"]);
  EXPECT_EQ(sealed["failure"], "no win found");
  EXPECT_EQ(sealed["stars"], 0);
  // The budget holds: what was played is the opening, the budget and at most one more shot.
  EXPECT_LE(sealed["simulatedSeconds"].get<double>(), 6 + 300 + 9 + 8);
  EXPECT_GT(sealed["shotsTried"].get<int>(), 12);

  const nlohmann::json& topples = doc["levels"][2];
  EXPECT_FALSE(topples["passed"]);
  EXPECT_FALSE(topples["stable"]);
  EXPECT_EQ(topples["failure"].get<std::string>().rfind(
                "unstable before the first shot: block 2 broke at ", 0),
            0u)
      << topples["failure"];
  // The world's summary over the three: the one-shot level and the toppling one (whose search
  // still runs) are won with one shot and three stars.
  EXPECT_EQ(doc["jobs"], 2);
  EXPECT_EQ(doc["seed"], 1);
  EXPECT_DOUBLE_EQ(doc["budget"].get<double>(), 300);
  ASSERT_EQ(doc["summary"].size(), 1u);
  const nlohmann::json& world = doc["summary"][0];
  EXPECT_EQ(world["world"], 1);
  EXPECT_EQ(world["levels"], 3);
  EXPECT_EQ(world["passed"], 1);
  EXPECT_DOUBLE_EQ(world["medianShotsToWin"].get<double>(), 1);
  EXPECT_DOUBLE_EQ(world["threeStarShare"].get<double>(), 2.0 / 3) << doc.dump(1);
  int randomShots = 0, randomWins = 0;
  for (const nlohmann::json& level : doc["levels"]) {
    randomShots += level["randomShots"].get<int>();
    randomWins += level["randomWins"].get<int>();
  }
  ASSERT_GT(randomShots, 0);
  EXPECT_DOUBLE_EQ(world["randomShotWinShare"].get<double>(),
                   static_cast<double>(randomWins) / randomShots);
  std::remove(report.c_str());
}

// The exit status says whether every level asked for passed: one failure is enough, wherever
// it stands among the levels, and a report that cannot be written fails the run too.
TEST(ValidateCommand, ExitsOneWhenAnyOneLevelFails) {
  // Levels 4 and 5 are the one-shot level again: two more levels that pass.
  SolverAssets assets({SolverAssets::Level("one_shot"), SolverAssets::Level("one_shot")});
  const std::string report = TempPath("one-failure.json");
  struct Case {
    const char* levels;
    int exit;
    const char* tally;
  };
  for (const Case c :
       {Case{"3-5", 1, "2 of 3 levels passed"}, Case{"4-5", 0, "2 of 2 levels passed"},
        Case{"3", 1, "0 of 1 levels passed"}, Case{"1-2", 1, "1 of 2 levels passed"},
        Case{"4", 0, "1 of 1 levels passed"}}) {
    SCOPED_TRACE(c.levels);
    const auto run = RunResortera(std::string("validate --jobs 2 --budget 300 --levels ") +
                                  c.levels + " --report " + report + " --assets " + assets.root());
    EXPECT_EQ(run.first, c.exit) << run.second;
    EXPECT_NE(run.second.find(c.tally), std::string::npos) << run.second;
    const nlohmann::json doc = ReadJson(report);
    ASSERT_TRUE(doc.is_object());
    int failed = 0;
    for (const nlohmann::json& level : doc["levels"]) failed += !level["passed"].get<bool>();
    EXPECT_EQ(failed > 0, c.exit == 1);
  }
  const auto unwritable = RunResortera("validate --levels 4 --report /nonexistent/report.json" +
                                       std::string(" --assets ") + assets.root());
  EXPECT_EQ(unwritable.first, 1) << unwritable.second;
  EXPECT_NE(unwritable.second.find("1 of 1 levels passed"), std::string::npos) << unwritable.second;
  EXPECT_NE(unwritable.second.find("report NOT written"), std::string::npos) << unwritable.second;
  std::remove(report.c_str());
}

TEST(ValidateCommand, CountsTheEnemiesOffScreenWhileAimingAndTriesTheFirstShotsSlips) {
  // The one-shot level with its enemy moved along the ground: near, it shows while the first
  // character sits in the slingshot; past the home point's view, it does not, at either shape.
  struct Case {
    float enemyX;
    int offScreen;
  } cases[] = {{6, 0}, {40, 1}};
  std::vector<nlohmann::json> extra;
  for (const Case& c : cases) {
    nlohmann::json level = SolverAssets::Level("one_shot");
    level["posicionesEnemigos"][0]["posicionesEnemigos"][0] = c.enemyX;
    extra.push_back(level);
  }
  SolverAssets assets(extra);
  const std::string report = TempPath("aiming-report.json");
  RunResortera("validate --levels 4-5 --jobs 2 --budget 300 --report " + report + " --assets " +
               assets.root());
  const nlohmann::json doc = ReadJson(report);
  ASSERT_TRUE(doc.is_object()) << "no report at " << report;
  ASSERT_EQ(doc["levels"].size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const nlohmann::json& level = doc["levels"][i];
    SCOPED_TRACE(cases[i].enemyX);
    EXPECT_EQ(level["offScreenWhileAiming"]["16:9"], cases[i].offScreen);
    EXPECT_EQ(level["offScreenWhileAiming"]["16:10"], cases[i].offScreen);
    EXPECT_EQ(level["enemies"], 1);
    EXPECT_FALSE(level["everyCharacterThreeStars"]);
  }
  // The near enemy is a wide target on open ground: a degree or 3 % of pull either way still
  // hits it.
  const nlohmann::json& window = doc["levels"][0]["firstShotWindow"];
  EXPECT_TRUE(doc["levels"][0]["won"]);
  EXPECT_TRUE(window["fair"]) << window;
  EXPECT_EQ(doc["summary"][0]["offScreenWhileAiming"]["16:9"], 1);
  std::remove(report.c_str());
}

TEST(ValidateCommand, AgreesWithItselfOnOneWorkerAndOnTwo) {
  // A fixed sample of the shipped levels and a small budget keep the test short as the level
  // set grows; what is tested is that the answers do not depend on the workers.
  const std::string one = TempPath("jobs1.json"), two = TempPath("jobs2.json");
  const auto a = RunResortera("validate --levels 1-6 --budget 600 --jobs 1 --report " + one);
  const auto b = RunResortera("validate --levels 1-6 --budget 600 --jobs 2 --report " + two);
  EXPECT_EQ(a.first, b.first) << a.second << b.second;
  EXPECT_TRUE(a.first == 0 || a.first == 1) << a.second;
  nlohmann::json ra = ReadJson(one), rb = ReadJson(two);
  ASSERT_TRUE(ra.is_object() && rb.is_object());
  ASSERT_EQ(ra["levels"].size(), 6u);
  for (nlohmann::json* r : {&ra, &rb}) {
    for (nlohmann::json& level : (*r)["levels"]) level.erase("wallSeconds");
    r->erase("wallSeconds");
    r->erase("jobs");
  }
  EXPECT_EQ(ra.dump(1), rb.dump(1));
  std::remove(one.c_str());
  std::remove(two.c_str());
}

TEST(SolverCommands, RefuseBadCommandLines) {
  struct Case {
    const char* args;
    const char* message;
  };
  for (const Case c : {
           Case{"solve", "solve needs --level N"},
           Case{"solve --level 0", "--level takes a level number from 1"},
           Case{"solve --level 1 --budget 0", "--budget takes seconds of play above 0"},
           Case{"solve --level 1 --budget", "--budget needs a value"},
           Case{"validate --seed", "--seed needs a value"},
           Case{"solve --level", "solve: unknown option or missing value: --level"},
           Case{"validate --jobs 257", "--jobs takes 1 to 256"},
           Case{"validate --timeout 0", "--timeout takes whole seconds from 1 to 86400"},
           Case{"validate --levels 0-3", "--levels takes A-B"},
           Case{"solve --level 1 --seed -4", "--seed takes a whole number >= 0"},
           Case{"solve --level 1 --frobnicate", "solve: unknown option"},
           Case{"solve --level 99999", "the content has"},
           Case{"validate --jobs 0", "--jobs takes 1 to 256"},
           Case{"validate --levels 5-2", "--levels takes A-B"},
           Case{"validate --levels 1-99999", "the content has"},
           Case{"validate --report", "validate: unknown option or missing value: --report"},
       }) {
    const auto run = RunResortera(c.args);
    EXPECT_EQ(run.first, 2) << c.args << "\n" << run.second;
    EXPECT_NE(run.second.find(c.message), std::string::npos) << c.args << "\n" << run.second;
  }
}

}  // namespace
