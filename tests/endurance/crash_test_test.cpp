// The crash test: the game itself passes it, and the test catches what a save that can be
// lost or torn would leave (stand-in games that misbehave on purpose).
#include "endurance/crash_test.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "services/save_file.h"
#include "tests/run_binary.h"

namespace {
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string Assets() {
  return std::string(RESORTERA_SOURCE_DIR) + "/assets";
}

// A stand-in for the game: a shell script given the game's arguments (its data folder is $3).
std::string FakeGame(const std::string& name, const std::string& body) {
  const std::string path = ScratchPath(name + ".sh");
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  chmod(path.c_str(), 0755);
  return path;
}

CrashTestReport RunWith(const std::string& binary, int runs, int killMinMs, int killMaxMs,
                        int killAfterSaves = 0) {
  CrashTestOptions o;
  o.runs = runs;
  o.killMinMs = killMinMs;
  o.killMaxMs = killMaxMs;
  o.killAfterSaves = killAfterSaves;
  o.assetsDir = Assets();
  o.binary = binary;
  o.dataDir = ScratchPath("crash_data_" + std::to_string(runs));
  std::filesystem::remove_all(o.dataDir);
  return RunCrashTest(o, nullptr);
}

TEST(CrashTest, TheGameKeepsItsSaveWholeThroughEveryKill) {
  // Each kill comes within 0.4 s of the run's second save, while it plays the loop (seconds
  // long), however long a loaded machine takes to start the game and reach its saves.
  constexpr int kRuns = 4;
  const CrashTestReport r = RunWith(RESORTERA_BINARY, kRuns, 1, 400, 2);
  EXPECT_THAT(r.failures, IsEmpty());
  EXPECT_TRUE(r.Passed());
  EXPECT_EQ(r.runs, kRuns);
  EXPECT_GE(r.killed, kRuns - 1) << "the loop outlasts the kill";
  EXPECT_GT(r.savesLogged, kRuns) << "the runs earn and spend coins";
  EXPECT_EQ(r.matched + r.oneAhead + r.beforeSave, kRuns);
}

TEST(CrashTest, CatchesLostTornAndFailedSaves) {
  // A save file with 50 coins, for the stand-ins to put in place.
  const std::string fifty = ScratchPath("fifty.yin");
  DatosAGuardar d = SaveRecordAtStart();
  d.coins = 50;
  ASSERT_EQ(StoreSaveFile(fifty, d, nullptr), KeptFileStore::kStored);
  // Each stand-in does its part at once and then waits for the kill, which comes long after
  // (a loaded machine may take a while to start a shell); the one that exits is never killed.
  constexpr int kKillMs = 2000, kNeverMs = 60000;
  const struct {
    const char* what;
    std::string body;
    int killMs;
    const char* failure;  // nullptr: it passes
  } cases[] = {
      {"logs a save it never wrote", "echo '[info] progress saved: 70 coins'; sleep 30", kKillMs,
       "holds 0 coins, the game last logged 70"},
      {"leaves a torn file", "printf 'torn' > \"$3/12122.yin\"; sleep 30", kKillMs,
       "the save file does not decode"},
      {"ends with an error before the kill", "exit 3", kNeverMs,
       "ended with code 3 before the kill"},
      {"saves a video's coins, killed before the line",
       "cp " + fifty + " \"$3/12122.yin\"; sleep 30", kKillMs, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CrashTestReport r = RunWith(FakeGame("fake_game", c.body), 1, c.killMs, c.killMs);
    if (!c.failure) {
      EXPECT_TRUE(r.Passed());
      EXPECT_EQ(r.oneAhead, 1);
    } else {
      ASSERT_EQ(r.failures.size(), 1u);
      EXPECT_THAT(r.failures.front(), HasSubstr(c.failure));
    }
  }
}

TEST(CrashTest, TheKillClockCanWaitForTheRunsSaves) {
  const std::string fifty = ScratchPath("fifty_late.yin");
  DatosAGuardar d = SaveRecordAtStart();
  d.coins = 50;
  ASSERT_EQ(StoreSaveFile(fifty, d, nullptr), KeptFileStore::kStored);
  // A stand-in that takes a second to reach its one save, then plays on.
  const std::string late = FakeGame(
      "late_save", "sleep 1; cp " + fifty +
                       " \"$3/12122.yin\"; echo '[info] progress saved: 50 coins'; sleep 30");
  const struct {
    int killAfterSaves;
    int savesLogged, matched, beforeSave;
  } cases[] = {
      {0, 0, 0, 1},  // killed 1 ms after the start, long before the save
      {1, 1, 1, 0},  // killed 1 ms after the save's line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.killAfterSaves);
    const CrashTestReport r = RunWith(late, 1, 1, 1, c.killAfterSaves);
    EXPECT_TRUE(r.Passed());
    EXPECT_EQ(r.killed, 1);
    EXPECT_EQ(r.savesLogged, c.savesLogged);
    EXPECT_EQ(r.matched, c.matched);
    EXPECT_EQ(r.beforeSave, c.beforeSave);
  }
}

}  // namespace
