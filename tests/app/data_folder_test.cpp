// The data folder from outside, as a player or a tool meets it: a --level run never stores
// its fresh progress over a save, a second game on the folder plays without saving, `save set`
// is refused while a game runs, the file-size limit does not kill the game, and special files
// where the save and the preferences belong never make it wait.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/storage/write_access.h"
#include "services/save_file.h"
#include "tests/platform/storage/storage_test_support.h"
#include "tests/run_binary.h"
#include "tests/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using storage_test::ReadText;

// How many times text appears in out.
int Count(const std::string& out, const std::string& text) {
  int n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempFolder("resortera-folder-");
    ASSERT_FALSE(dir_.empty());
    // Reward videos from the menu, each saved: 5.6 s apart, as the crash test plays them.
    nlohmann::json events = nlohmann::json::array();
    for (int i = 0; i < kVideos; ++i)
      events.push_back({{"t", 0.8 + 5.6 * i}, {"click", "Boton video"}});
    events.push_back({{"t", 0.8 + 5.6 * kVideos}, {"expect", {{"path", "timeScale"}, {"min", 0}}}});
    videos_ = dir_ + "/videos.json";
    std::ofstream(videos_) << nlohmann::json{{"events", events}}.dump();
    data_ = dir_ + "/data";
    fs::create_directory(data_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string Save() const { return data_ + "/12122.yin"; }
  int SavedCoins() const {
    const SaveLoadResult r = LoadSaveFile(Save());
    return r.status == SaveLoadStatus::kLoaded ? r.datos.coins : -1;
  }
  void SetCoins(int coins) {
    ASSERT_EQ(
        RunResortera("--data-dir " + data_ + " save set coins=" + std::to_string(coins)).first, 0);
  }
  std::string Game(const std::string& args) const {
    return "--headless --data-dir " + data_ + " " + args;
  }

  static constexpr int kVideos = 6;
  std::string dir_, data_, videos_;
};

TEST_F(DataFolder, ALevelRunStoresFreshProgressOnlyWhereThereWasNone) {
  const std::string win = std::string(RESORTERA_SOURCE_DIR) + "/tests/scripts/level1_win.json";
  const std::string prefs = "# preferences\nMusica=f:-20\n";
  const struct Case {
    const char* what;
    bool save, backup, prefsFile;
    int coinsAfter;  // -1: no save file
    bool prefsWritten;
  } cases[] = {
      {"a folder with a save", true, false, false, 150, false},
      {"a folder with preferences only", false, false, true, -1, false},
      {"a folder with a backup only", false, true, false, -1, false},
      {"an empty folder: tools' runs save as before", false, false, false, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data_);
    fs::create_directory(data_);
    if (c.save || c.backup) SetCoins(150);
    if (c.backup) fs::rename(Save(), BackupPathOf(Save()));
    if (c.prefsFile) std::ofstream(data_ + "/prefs.txt") << prefs;

    const auto [code, out] = RunResortera(Game("--level 1 --script " + win));
    EXPECT_EQ(code, 0) << out;
    // The win's six coins reached the save, or stayed in memory.
    EXPECT_THAT(out,
                HasSubstr(c.prefsWritten ? "progress saved: 6 coins" : "6 coins kept in memory"));
    EXPECT_EQ(SavedCoins(), c.coinsAfter);
    if (c.prefsFile) {
      EXPECT_EQ(ReadText(data_ + "/prefs.txt"), prefs);
    }
    EXPECT_EQ(ReadText(data_ + "/prefs.txt").find("Niveles2=i:1") != std::string::npos,
              c.prefsWritten);
    if (!c.prefsWritten) {
      EXPECT_THAT(out, HasSubstr("leaves the progress in"));
    }
    if (c.backup) {
      EXPECT_EQ(LoadSaveFile(BackupPathOf(Save())).datos.coins, 150);
    }
  }
}

TEST_F(DataFolder, ASecondGamePlaysWithoutSavingAndSaveSetIsRefused) {
  SetCoins(1000);
  const std::string before = ReadText(Save());
  storage_test::LockHolder otherGame(data_);
  ASSERT_TRUE(otherGame.holds());

  const auto [code, out] = RunResortera(Game("--script " + videos_));
  EXPECT_EQ(code, 0) << out;
  EXPECT_THAT(out, HasSubstr("another game is running with the data folder " + data_ +
                             ": this game plays on without saving its progress"));
  EXPECT_EQ(Count(out, "progress saved"), 0);
  EXPECT_EQ(Count(out, "progress not saved"), kVideos);
  EXPECT_THAT(out, HasSubstr(std::to_string(1000 + 50 * kVideos) + " coins kept in memory"));

  const auto [setCode, setOut] = RunResortera("--data-dir " + data_ + " save set coins=5");
  EXPECT_EQ(setCode, 1);
  EXPECT_THAT(setOut, HasSubstr("not changed: another game is running"));
  const auto [showCode, showOut] = RunResortera("--data-dir " + data_ + " save show");
  EXPECT_EQ(showCode, 0) << showOut;
  EXPECT_EQ(ReadText(Save()), before);

  otherGame.Stop();  // the game ends: the folder is free again
  EXPECT_EQ(RunResortera("--data-dir " + data_ + " save set coins=5").first, 0);
  EXPECT_EQ(SavedCoins(), 5);
}

// Something else in place of the lock file must not let two games write the folder.
TEST_F(DataFolder, ASpoiltLockFileStillKeepsASecondGameFromSaving) {
  const std::string lock = data_ + "/resortera.lock";
  const struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { fs::create_directory(lock); }},
      {"a FIFO", [&] { mkfifo(lock.c_str(), 0600); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data_);
    fs::create_directory(data_);
    SetCoins(1000);
    fs::remove(lock);  // the one save set made
    c.make();
    storage_test::LockHolder otherGame(data_);
    ASSERT_TRUE(otherGame.holds());
    const auto [code, out] = RunResortera(Game("--script " + videos_));
    EXPECT_EQ(code, 0) << out;
    EXPECT_THAT(out, HasSubstr("another game is running"));
    EXPECT_EQ(Count(out, "progress saved"), 0);
    EXPECT_EQ(SavedCoins(), 1000);
    const auto [setCode, setOut] = RunResortera("--data-dir " + data_ + " save set coins=5");
    EXPECT_EQ(setCode, 1) << setOut;
    EXPECT_EQ(SavedCoins(), 1000);
  }
}

TEST_F(DataFolder, TwoGamesAtOnceLoseNoUpdate) {
  SetCoins(1000);
  // Both started together: however they overlap, each saves every video or none, and the file
  // holds what the savers logged.
  const std::string game =
      "SDL_AUDIODRIVER=dummy " + std::string(RESORTERA_BINARY) + " " + Game("--script " + videos_);
  const auto [code, out] = RunCommand("(" + game + " > " + dir_ + "/a.log 2>&1 & " + game + " > " +
                                      dir_ + "/b.log 2>&1; wait)");
  ASSERT_EQ(code, 0) << out;
  int savers = 0;
  for (const char* name : {"a.log", "b.log"}) {
    SCOPED_TRACE(name);
    const std::string log = ReadText(dir_ + "/" + name);
    const int saved = Count(log, "progress saved"), notSaved = Count(log, "progress not saved");
    EXPECT_TRUE((saved == kVideos && notSaved == 0) || (saved == 0 && notSaved == kVideos)) << log;
    if (saved == 0) {
      EXPECT_THAT(log, HasSubstr("without saving its progress"));
    }
    savers += saved == kVideos;
  }
  EXPECT_GE(savers, 1);
  EXPECT_EQ(SavedCoins(), 1000 + 50 * kVideos * savers);
}

TEST_F(DataFolder, TheFileSizeLimitFailsTheSaveWithoutKillingTheGame) {
  SetCoins(1000);
  const std::string before = ReadText(Save());
  const std::string limited = "prlimit --fsize=100 ";
  const auto [code, out] = RunCommand("SDL_AUDIODRIVER=dummy " + limited + RESORTERA_BINARY + " " +
                                      Game("--script " + videos_));
  EXPECT_EQ(code, 0) << out;
  EXPECT_THAT(out, HasSubstr("File too large"));
  EXPECT_THAT(out, Not(HasSubstr("progress saved")));
  EXPECT_EQ(ReadText(Save()), before);

  const auto [setCode, setOut] =
      RunCommand(limited + RESORTERA_BINARY + " --data-dir " + data_ + " save set coins=5");
  EXPECT_EQ(setCode, 1);
  EXPECT_THAT(setOut, HasSubstr("File too large"));
  EXPECT_EQ(ReadText(Save()), before);
  EXPECT_TRUE(storage_test::NamesStartingWith(data_, "12122.yin.tmp").empty());
}

// A log sent to a file is held to the file-size limit as well, from the program's first line
// on: reaching it there must not kill the game or the save command either.
TEST_F(DataFolder, ALogKeptInAFileReachesTheFileSizeLimitWithoutKillingAnything) {
  SetCoins(1000);
  const std::string before = ReadText(Save());
  const std::string log = dir_ + "/log.txt";
  const std::string limited = "prlimit --fsize=100 " + std::string(RESORTERA_BINARY) + " ";
  const struct Case {
    const char* what;
    std::string args;
    int code;
  } cases[] = {
      {"a game saving videos", Game("--script " + videos_), 0},
      {"save set", "--data-dir " + data_ + " save set coins=5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The shell reports a process killed by a signal as 128 + the signal.
    const auto [code, out] =
        RunCommand("SDL_AUDIODRIVER=dummy " + limited + c.args + " > " + log + " 2>&1");
    EXPECT_EQ(code, c.code) << out;
    EXPECT_LE(fs::file_size(log), 100u);
    EXPECT_EQ(ReadText(Save()), before);
  }
}

TEST_F(DataFolder, SpecialFilesWhereTheProgressBelongsAreRefusedWithoutWaiting) {
  const auto fifo = [](const std::string& p) { mkfifo(p.c_str(), 0600); };
  const struct Case {
    const char* what;
    const char* name;
    std::function<void(const std::string&)> make;
    size_t keptAside;  // copies named NAME.damaged-*
  } cases[] = {
      {"a FIFO as the save", "12122.yin", fifo, 1},
      {"a FIFO as the preferences", "prefs.txt", fifo, 1},
      {"a FIFO as the backup: replaced by the first save's", "12122.yin.bak", fifo, 0},
      {"a loop of links as the save", "12122.yin",
       [](const std::string& p) { fs::create_symlink(p, p); }, 1},
      {"a folder as the preferences", "prefs.txt",
       [](const std::string& p) { fs::create_directory(p); }, 1},
      {"a FIFO as the lock: the folder itself is locked", "resortera.lock", fifo, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data_);
    fs::create_directory(data_);
    if (std::string(c.name) != "12122.yin") SetCoins(1000);
    c.make(data_ + "/" + c.name);
    // `timeout` turns a run that waits for ever into a failure instead of a hung suite.
    const auto [code, out] =
        RunCommand("SDL_AUDIODRIVER=dummy timeout 60 " + std::string(RESORTERA_BINARY) + " " +
                   Game("--script " + videos_));
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(Count(out, "progress saved"), kVideos) << out;  // the game saves around it
    EXPECT_EQ(storage_test::NamesStartingWith(data_, std::string(c.name) + ".damaged-").size(),
              c.keptAside);
  }
  const std::string pipe = data_ + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const auto [showCode, showOut] =
      RunCommand("timeout 60 " + std::string(RESORTERA_BINARY) + " save show " + pipe);
  EXPECT_EQ(showCode, 1);
  EXPECT_THAT(showOut, HasSubstr("a FIFO, not a save file"));
  const auto [setCode, setOut] = RunCommand("timeout 60 " + std::string(RESORTERA_BINARY) +
                                            " save set coins=1 --file " + pipe);
  EXPECT_EQ(setCode, 1);
  EXPECT_THAT(setOut, HasSubstr("a FIFO, not a save file"));
}

}  // namespace
