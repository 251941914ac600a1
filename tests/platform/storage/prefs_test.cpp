// Preference store: round trips through the file, missing keys, odd keys, damaged files, the
// atomic replace and the write coalescing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/storage/file_faults.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/prefs_file.h"
#include "platform/storage/progress_problem.h"
#include "tests/engine_fixture.h"
#include "tests/platform/storage/storage_test_support.h"
#include "tests/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using storage_test::ReadText;

void WriteFile(const fs::path& path, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // a Reload right after it sees the whole text.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

using storage_test::ScopedFileFaults;

class PrefsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    oldData_ = Application::PersistentDataPath();
    dir_ = MakeTempFolder("resortera_prefs_");
    ASSERT_FALSE(dir_.empty());
    Application::SetPersistentDataPath(dir_.string());
    SetLogSink([this](LogLevel level, const std::string& text) {
      if (level >= LogLevel::kWarning) warnings_.push_back(text);
    });
  }
  void TearDown() override {
    SetFileFaultHook({});
    EngineTest::TearDown();  // writes anything pending into dir_
    SetLogSink({});
    Application::SetPersistentDataPath(oldData_);
    fs::remove_all(dir_);
  }
  fs::path file() const { return dir_ / "prefs.txt"; }
  // The store read afresh from a file holding text (in an otherwise empty folder).
  void StartOn(const std::string& text, bool clearFolder = true) {
    Engine::Reset();  // pending changes written, the values forgotten
    if (clearFolder)
      for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    warnings_.clear();
    WriteFile(file(), text);
    PlayerPrefs::Reload();
  }
  // The names in the folder that start with prefix, sorted.
  std::vector<std::string> Named(const std::string& prefix) const {
    return storage_test::NamesStartingWith(dir_, prefix);
  }
  // Values as a fresh process would read them from the file.
  PrefMap OnDisk() const { return ParsePrefs(ReadText(file())).values; }

  std::string oldData_;
  fs::path dir_;
  std::vector<std::string> warnings_;
};

TEST_F(PrefsTest, ValuesSurviveAReloadWithTheirTypes) {
  PlayerPrefs::SetInt("Niveles7scorestart", 48200);
  PlayerPrefs::SetInt("Niveles8", 1);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::SetFloat("Musica", -37.5f);
  PlayerPrefs::SetFloat("tenth", 0.1f);
  // The smallest normal float, which a fixed number of decimals would turn into 0.
  PlayerPrefs::SetFloat("tiny", 1.17549435e-38f);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();

  EXPECT_EQ(PlayerPrefs::GetInt("Niveles7scorestart"), 48200);
  EXPECT_EQ(PlayerPrefs::GetInt("Niveles8"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("Musica"), -37.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);  // exact, not approximately
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1.17549435e-38f);
  // A key keeps its type: asking for the other one gives the default.
  EXPECT_TRUE(PlayerPrefs::HasKey("Musica"));
  EXPECT_EQ(PlayerPrefs::GetInt("Musica"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("Niveles8"), 0.0f);
  // Changing the type replaces the value.
  PlayerPrefs::SetInt("Musica", 3);
  // No Save comes before this Reload, so a change must not be lost when the store is read again.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("Musica"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("Musica", -1.0f), -1.0f);
}

TEST_F(PrefsTest, MissingKeysGiveZeroOrTheDefaultAndReadsWriteNothing) {
  EXPECT_EQ(PlayerPrefs::GetInt("Niveles1scorestart"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("Sonidos"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("x", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("x", -60.0f), -60.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
  // Saving with nothing changed succeeds and does not even create the file.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsTest, KeysWithSeparatorsAndControlCharactersRoundTrip) {
  const std::vector<std::string> keys = {
      "with space",
      " lead and trail ",
      "a=b",
      "=i:5",
      "line\nbreak",
      "x\ny=i:99",
      "cr\r",
      "100%",
      "%41",
      "#hash",
      "",
      "tab\tkey",
      "ñandú",
      std::string("nul\0in", 6),
  };
  // Values start at 1 because 0 is also the answer for a missing key; a lost first key would
  // otherwise pass.
  for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 1);
  ASSERT_TRUE(PlayerPrefs::Save());

  const PrefMap disk = OnDisk();
  EXPECT_EQ(disk.size(), keys.size());  // no key split into two lines, none injected
  // The key "x\ny=i:99" written raw would put y=i:99 on a line of its own.
  EXPECT_FALSE(disk.contains("y"));
  PlayerPrefs::Reload();
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(keys[i]));
    EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 1);
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("y"));
  EXPECT_FALSE(PlayerPrefs::HasKey("A"));  // "%41" is a literal key, not an escape
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsTest, DamagedFilesKeepTheirGoodLinesAndNeverCrash) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
  const std::string hugeKey(100 * 1024, 'k');
  struct Case {
    const char* what;
    std::string text;
    PrefMap kept;
    bool warned;
  } cases[] = {
      {"clean", "a=i:1\nb=f:-60\n", {{"a", {false, 1, 0}}, {"b", {true, 0, -60}}}, false},
      {"empty", "", {}, false},
      {"comments and blank lines", "# note\n\na=i:1\n", {{"a", {false, 1, 0}}}, false},
      {"windows line ends",
       "a=i:1\r\nb=i:2\r\n",
       {{"a", {false, 1, 0}}, {"b", {false, 2, 0}}},
       false},
      {"truncated mid-line", "a=i:1\nb=i:12", {{"a", {false, 1, 0}}}, true},
      {"truncated mid-key", "a=i:1\nNivel", {{"a", {false, 1, 0}}}, true},
      {"garbage bytes", garbage, {}, true},
      {"wrong types",
       "a=i:1.5\nb=f:abc\nc=x:1\nd=i:99999999999\ne=f:nan\nf=f:inf\ng=i:\nh=i:+3\ni=i: 4\nok=i:7\n",
       {{"ok", {false, 7, 0}}},
       true},
      {"no separator", "justtext\nok=i:7\n", {{"ok", {false, 7, 0}}}, true},
      {"bad escapes", "%zz=i:1\n%4=i:2\n%=i:3\nok=i:7\n", {{"ok", {false, 7, 0}}}, true},
      {"raw control byte in key", "a\tb=i:1\nok=i:7\n", {{"ok", {false, 7, 0}}}, true},
      {"huge line", hugeKey + "=i:1\nok=i:7\n", {{"ok", {false, 7, 0}}}, true},
      {"duplicate key, last wins", "a=i:1\na=i:2\n", {{"a", {false, 2, 0}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOn(c.text);
    for (const auto& [key, value] : c.kept) {
      EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
      if (value.isFloat)
        EXPECT_EQ(PlayerPrefs::GetFloat(key), value.f) << key;
      else
        EXPECT_EQ(PlayerPrefs::GetInt(key), value.i) << key;
    }
    EXPECT_EQ(ParsePrefs(c.text).values, c.kept);
    EXPECT_EQ(!warnings_.empty(), c.warned);
  }
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndItsGoodLinesWrittenBack) {
  const std::string damaged = "a=i:1\nb=i:\x01\x02\nc=i:3\nd=i:4";
  StartOn(damaged);
  EXPECT_EQ(LatestProgressProblem().problem, ProgressProblem::kRestored);
  const std::vector<std::string> aside = Named("prefs.txt.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadText(dir_ / aside[0]), damaged);
  Step(30);  // the good lines go back to the file without waiting for a change
  PrefMap disk = OnDisk();
  EXPECT_EQ(disk.size(), 2u);  // a, c
  EXPECT_EQ(disk.at("c").i, 3);

  // A second damage keeps its own copy beside the first.
  const std::string again = "a=i:1\nc=i:";
  StartOn(again, /*clearFolder=*/false);
  const std::vector<std::string> both = Named("prefs.txt.damaged-");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(ReadText(dir_ / both[0]), damaged);
  EXPECT_EQ(ReadText(dir_ / both[1]), again);
}

TEST_F(PrefsTest, TheBackupFillsInWhatADamagedFileLost) {
  // The previous file knew levels 2 and 3; the damaged one is newer for level 2 and lost 3.
  WriteFile(dir_ / "prefs.txt.bak", "Niveles2scorestart=i:100\nNiveles3=i:1\n");
  StartOn("Niveles2scorestart=i:250\nNiveles3=\x7f\n", /*clearFolder=*/false);
  EXPECT_EQ(PlayerPrefs::GetInt("Niveles2scorestart"), 250);
  EXPECT_EQ(PlayerPrefs::GetInt("Niveles3"), 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(OnDisk().at("Niveles3").i, 1);
}

TEST_F(PrefsTest, EachWriteKeepsTheFileBeforeAsTheBackup) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("a", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(OnDisk().at("a").i, 2);
  EXPECT_EQ(ParsePrefs(ReadText(dir_ / "prefs.txt.bak")).values.at("a").i, 1);
  // The backup stands in when the file is gone.
  fs::remove(file());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverReplaced) {
  PlayerPrefs::SetInt("Niveles5", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string before = ReadText(file());
  {
    ScopedFileFaults faults([&](FileCall call, const std::string& path) {
      return call == FileCall::kOpenToRead && path == file().string() ? EACCES : 0;
    });
    PlayerPrefs::Reload();
    EXPECT_EQ(LatestProgressProblem().problem, ProgressProblem::kUnreadable);
    PlayerPrefs::SetFloat("Musica", -10.0f);
    EXPECT_FALSE(PlayerPrefs::Save());
    Step(30);
  }
  EXPECT_EQ(ReadText(file()), before);
  EXPECT_TRUE(Named("prefs.txt.damaged-").empty());
}

TEST_F(PrefsTest, AFifoOrAFolderInPlaceOfTheFileIsSetAsideUnread) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
    StartOn("");
    fs::remove(file());
    if (fifo)
      ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    else
      fs::create_directory(file());
    PlayerPrefs::Reload();  // must not wait for a writer
    EXPECT_EQ(Named("prefs.txt.damaged-").size(), 1u);
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk().at("a").i, 1);
  }
}

TEST_F(PrefsTest, AFailedWriteLeavesTheOldFileAndIsRetriedOnSave) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string before = ReadText(file());
  {
    ScopedFileFaults faults(
        [](FileCall call, const std::string&) { return call == FileCall::kWrite ? ENOSPC : 0; });
    const int serial = LatestProgressProblem().serial;
    PlayerPrefs::SetInt("a", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ReadText(file()), before);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);  // memory keeps the change
    EXPECT_EQ(warnings_.size(), 1u);
    Step(30);  // the end-of-frame hook does not hammer a failing folder
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(LatestProgressProblem().serial, serial + 1);  // the player told once
    EXPECT_EQ(LatestProgressProblem().problem, ProgressProblem::kNotSaved);
  }
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(OnDisk().at("a").i, 2);
  EXPECT_TRUE(Named("prefs.txt.tmp").empty());
}

TEST_F(PrefsTest, ADraggedSliderWritesAFewTimesAndEndsWithTheLastValue) {
  // The counter is static, so only the difference from here on belongs to this test.
  const int writesBefore = PlayerPrefs::FileWriteCount();
  for (int frame = 0; frame < 60; ++frame) {  // one second of dragging
    PlayerPrefs::SetFloat("Musica", -static_cast<float>(frame));
    Step(1);
  }
  const int writes = PlayerPrefs::FileWriteCount() - writesBefore;
  EXPECT_GE(writes, 1);
  EXPECT_LE(writes, 6);
  // Lets a full interval pass, with a little margin, so a last value still held back gets written.
  StepSeconds(PlayerPrefs::kWriteInterval + 0.05f);
  EXPECT_EQ(OnDisk().at("Musica").f, -59.0f);

  // Setting what is stored already writes nothing.
  const int settled = PlayerPrefs::FileWriteCount();
  // After this pause a write would not be held back, so a needless one by the next call would show
  // in the count at once.
  StepSeconds(1.0f);
  PlayerPrefs::SetFloat("Musica", -59.0f);
  EXPECT_EQ(PlayerPrefs::FileWriteCount(), settled);
  // A lone change after a quiet spell goes to disk at once.
  PlayerPrefs::SetInt("Niveles2", 1);
  EXPECT_EQ(OnDisk().at("Niveles2").i, 1);
}

TEST_F(PrefsTest, ChangingTheDataFolderSwitchesStores) {
  PlayerPrefs::SetInt("a", 1);
  const fs::path other = dir_ / "other";
  Application::SetPersistentDataPath(other.string());
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::SetInt("b", 2);
  Application::SetPersistentDataPath(dir_.string());
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(ParsePrefs(ReadText(other / "prefs.txt")).values.at("b").i, 2);
}

TEST_F(PrefsTest, DeletingAndRefusedValues) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  // The parser rejects nan and inf as values, so a stored one would make the next load report
  // damage.
  PlayerPrefs::SetFloat("nan", std::nanf(""));
  PlayerPrefs::SetFloat("inf", INFINITY);
  // One character over the longest key allowed.
  PlayerPrefs::SetInt(std::string(kMaxPrefKey + 1, 'k'), 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("nan"));
  EXPECT_FALSE(PlayerPrefs::HasKey("inf"));
  // Only b is left. This count is also what shows that the overlong key was refused.
  EXPECT_EQ(OnDisk().size(), 1u);
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  // An empty store has to be written out too; if Save skipped it, b would still be in the file.
  EXPECT_TRUE(OnDisk().empty());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

}  // namespace
