// The save file is never lost: damaged files kept aside and the backup taken, read errors
// retried and then left alone, one backup renewed only after each new save is in place,
// failed writes that leave both copies as they were, and the player told of each.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/storage/kept_file.h"
#include "platform/storage/progress_problem.h"
#include "platform/storage/replace_file.h"
#include "platform/storage/write_access.h"
#include "services/ads.h"
#include "services/nrbf_writer.h"
#include "services/save_file.h"
#include "tests/services/save_test_support.h"

namespace fs = std::filesystem;

namespace {

using save_test::ReadBytes;
using save_test::WriteBytes;
using storage_test::NamesStartingWith;
using storage_test::ScopedFileFaults;

constexpr int kHeld = 7;  // coins the process holds before a load

std::vector<uint8_t> SaveWith(int coins) {
  DatosAGuardar datos = SaveRecordAtStart();
  datos.coins = coins;
  return WriteDatosAGuardarNrbf(datos);
}

// What one copy on disk is before a load.
enum class Copy { kNone, kGood, kAppended, kTruncated, kRandom, kHuge, kFifo, kFolder, kSocket };

bool HoldsBytes(Copy c) {
  return c == Copy::kAppended || c == Copy::kTruncated || c == Copy::kRandom || c == Copy::kHuge;
}

void Make(const std::string& path, Copy c, int coins) {
  std::vector<uint8_t> bytes = SaveWith(coins);
  switch (c) {
    case Copy::kNone:
      return;
    case Copy::kGood:
      break;
    case Copy::kAppended:
      bytes.push_back(0);
      break;
    case Copy::kTruncated:
      bytes.resize(bytes.size() / 2);
      break;
    case Copy::kRandom:
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 151 + 7);
      break;
    case Copy::kHuge:
      bytes.assign(kMaxSaveFileBytes + 1, 0);
      break;
    case Copy::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      return;
    case Copy::kFolder:
      fs::create_directory(path);
      return;
    case Copy::kSocket: {  // bound and closed: the file stays, and nothing can open it
      const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(path.size(), sizeof address.sun_path);
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
      close(sock);
      return;
    }
  }
  WriteBytes(path, bytes);
}

class SaveKeeping : public save_test::DataDirTest {
 protected:
  std::string BackupPath() const { return BackupPathOf(SavePath()); }
  // Coins in a file as a fresh start would read them; -1 when it does not decode.
  static int CoinsIn(const std::string& path) {
    const SaveLoadResult r = LoadSaveFile(path);
    return r.status == SaveLoadStatus::kLoaded ? r.datos.coins : -1;
  }
  std::vector<std::string> Aside() const { return NamesStartingWith(dir_, "12122.yin.damaged-"); }
  std::vector<std::string> BackupAside() const {
    return NamesStartingWith(dir_, "12122.yin.bak.damaged-");
  }
  std::vector<std::string> Temporaries() const { return NamesStartingWith(dir_, "12122.yin.tmp"); }
  // Two saves in a row: 10 coins, then 20; the first becomes the backup.
  void SaveTwice() {
    Ads::coins = 10;
    Ads::Guardar();
    Ads::coins = 20;
    Ads::Guardar();
    ASSERT_EQ(CoinsIn(SavePath()), 20);
    ASSERT_EQ(CoinsIn(BackupPath()), 10);
  }
  // The latest problem reported since `serial`, kNone when nothing was.
  static ProgressProblem ReportedSince(int serial) {
    const ProgressProblemReport r = LatestProgressProblem();
    return r.serial == serial ? ProgressProblem::kNone : r.problem;
  }
};

TEST_F(SaveKeeping, EveryMixOfFileAndBackupLoadsTheBestCopyAndKeepsTheDamagedOnesAside) {
  const struct Case {
    const char* what;
    Copy main, backup;
    int coins;  // after the load; kHeld when no copy was good
    ProgressProblem told;
    bool mainAside, backupAside;
    int fileCoins;  // what the file holds after the load, -1 when there is none
  } cases[] = {
      {"both good", Copy::kGood, Copy::kGood, 300, ProgressProblem::kNone, false, false, 300},
      {"good file, damaged backup", Copy::kGood, Copy::kRandom, 300, ProgressProblem::kNone, false,
       false, 300},
      {"one byte appended", Copy::kAppended, Copy::kGood, 200, ProgressProblem::kRestored, true,
       false, 200},
      {"truncated", Copy::kTruncated, Copy::kGood, 200, ProgressProblem::kRestored, true, false,
       200},
      {"a FIFO", Copy::kFifo, Copy::kGood, 200, ProgressProblem::kRestored, true, false, 200},
      {"a folder", Copy::kFolder, Copy::kGood, 200, ProgressProblem::kRestored, true, false, 200},
      {"a socket", Copy::kSocket, Copy::kGood, 200, ProgressProblem::kRestored, true, false, 200},
      {"too large", Copy::kHuge, Copy::kRandom, kHeld, ProgressProblem::kKeptAside, true, true, -1},
      {"random, no backup", Copy::kRandom, Copy::kNone, kHeld, ProgressProblem::kKeptAside, true,
       false, -1},
      {"both damaged", Copy::kTruncated, Copy::kAppended, kHeld, ProgressProblem::kKeptAside, true,
       true, -1},
      {"file missing, backup good", Copy::kNone, Copy::kGood, 200, ProgressProblem::kRestored,
       false, false, 200},
      {"file missing, backup damaged", Copy::kNone, Copy::kTruncated, kHeld,
       ProgressProblem::kKeptAside, false, true, -1},
      {"first start", Copy::kNone, Copy::kNone, kHeld, ProgressProblem::kNone, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    logLines_.clear();
    Make(SavePath(), c.main, 300);
    Make(BackupPath(), c.backup, 200);
    const std::vector<uint8_t> damagedMain =
        HoldsBytes(c.main) ? ReadBytes(SavePath()) : std::vector<uint8_t>{};
    const int serial = LatestProgressProblem().serial;

    Ads::coins = kHeld;
    Ads::Cargar();
    EXPECT_EQ(Ads::coins, c.coins);
    EXPECT_EQ(ReportedSince(serial), c.told);
    EXPECT_EQ(LogHas("Error"), c.main == Copy::kNone);
    ASSERT_EQ(Aside().size(), c.mainAside ? 1u : 0u);
    EXPECT_EQ(BackupAside().size(), c.backupAside ? 1u : 0u);
    if (c.mainAside && HoldsBytes(c.main)) {
      EXPECT_EQ(ReadBytes(dir_ + "/" + Aside()[0]), damagedMain);
    }
    if (c.mainAside && c.main == Copy::kFolder) {
      EXPECT_TRUE(fs::is_directory(dir_ + "/" + Aside()[0]));
    }
    EXPECT_EQ(CoinsIn(SavePath()), c.fileCoins);

    // Play goes on and saves, without touching what was kept aside.
    Ads::coins = 999;
    Ads::Guardar();
    EXPECT_EQ(CoinsIn(SavePath()), 999);
    EXPECT_TRUE(LogHas("progress saved: 999 coins"));
    EXPECT_EQ(Aside().size(), c.mainAside ? 1u : 0u);
    if (c.mainAside && HoldsBytes(c.main)) {
      EXPECT_EQ(ReadBytes(dir_ + "/" + Aside()[0]), damagedMain);
    }
    EXPECT_TRUE(Temporaries().empty());
  }
}

TEST_F(SaveKeeping, ACopyKeptAsideIsNeverReplacedByALaterOne) {
  const std::vector<uint8_t> first = {1, 2, 3}, second = {4, 5, 6, 7};
  WriteBytes(SavePath(), first);
  Ads::Cargar();
  WriteBytes(SavePath(), second);  // damaged again within the same second
  Ads::Cargar();
  const std::vector<std::string> aside = Aside();
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_EQ(ReadBytes(dir_ + "/" + aside[0]), first);
  EXPECT_EQ(ReadBytes(dir_ + "/" + aside[1]), second);
}

TEST_F(SaveKeeping, AMomentaryReadErrorIsTriedAgainAndTheFileLoads) {
  for (const int error : {EIO, EACCES, EINTR}) {
    SCOPED_TRACE(error);
    WriteBytes(SavePath(), SaveWith(300));
    int failures = 2;
    ScopedFileFaults faults([&](FileCall call, const std::string& path) {
      return call == FileCall::kOpenToRead && path == SavePath() && failures-- > 0 ? error : 0;
    });
    const int serial = LatestProgressProblem().serial;
    Ads::coins = kHeld;
    Ads::Cargar();
    EXPECT_EQ(Ads::coins, 300);
    EXPECT_EQ(ReportedSince(serial), ProgressProblem::kNone);
    EXPECT_TRUE(LogHas("trying again"));
    Ads::coins = 301;
    Ads::Guardar();
    EXPECT_EQ(CoinsIn(SavePath()), 301);
  }
}

TEST_F(SaveKeeping, AFileThatStaysUnreadableIsNeverWrittenOverThisRun) {
  const struct Case {
    const char* what;
    int error;
    FileCall call;
    bool backup;
    int coins;
  } cases[] = {
      {"permission, with a backup", EACCES, FileCall::kOpenToRead, true, 200},
      {"permission, no backup", EACCES, FileCall::kOpenToRead, false, kHeld},
      {"I/O error reading, with a backup", EIO, FileCall::kRead, true, 200},
      {"I/O error opening, no backup", EIO, FileCall::kOpenToRead, false, kHeld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(BackupPath());
    logLines_.clear();
    WriteBytes(SavePath(), SaveWith(300));
    if (c.backup) WriteBytes(BackupPath(), SaveWith(200));
    const std::vector<uint8_t> file = ReadBytes(SavePath()), backup = ReadBytes(BackupPath());
    {
      ScopedFileFaults faults([&](FileCall call, const std::string& path) {
        return call == c.call && path == SavePath() ? c.error : 0;
      });
      const int serial = LatestProgressProblem().serial;
      Ads::coins = kHeld;
      Ads::Cargar();
      EXPECT_EQ(Ads::coins, c.coins);  // the backup stands in, in memory only
      EXPECT_EQ(ReportedSince(serial), ProgressProblem::kUnreadable);
      Ads::coins += 50;
      Ads::Guardar();
      Ads::Guardar();
    }
    EXPECT_FALSE(LogHas("progress saved"));
    EXPECT_TRUE(LogHas("progress not saved"));
    EXPECT_EQ(ReadBytes(SavePath()), file);
    EXPECT_EQ(ReadBytes(BackupPath()), backup);
    EXPECT_TRUE(Aside().empty());
    EXPECT_TRUE(Temporaries().empty());

    // Readable again at the next load: the file is the progress and saving resumes.
    Ads::Cargar();
    EXPECT_EQ(Ads::coins, 300);
    Ads::coins = 350;
    Ads::Guardar();
    EXPECT_EQ(CoinsIn(SavePath()), 350);
  }
}

TEST_F(SaveKeeping, AnUnreadableBackupOfAMissingFileIsNotReplaced) {
  WriteBytes(BackupPath(), SaveWith(200));
  const std::vector<uint8_t> backup = ReadBytes(BackupPath());
  ScopedFileFaults faults([&](FileCall call, const std::string& path) {
    return call == FileCall::kOpenToRead && path == BackupPath() ? EIO : 0;
  });
  Ads::Cargar();
  for (int i = 0; i < 3; ++i) Ads::Guardar();  // a second save would make the first the backup
  EXPECT_EQ(ReadBytes(BackupPath()), backup);
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveKeeping, EachSaveKeepsTheOneBeforeAsTheBackup) {
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "hard links" : "a file system without hard links");
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    ScopedFileFaults faults([&](FileCall call, const std::string&) {
      return call == FileCall::kLink && !links ? EPERM : 0;
    });
    Ads::coins = 10;
    Ads::Guardar();
    EXPECT_FALSE(fs::exists(BackupPath()));  // nothing before the first save
    for (const int coins : {20, 30}) {
      Ads::coins = coins;
      Ads::Guardar();
      EXPECT_EQ(CoinsIn(SavePath()), coins);
      EXPECT_EQ(CoinsIn(BackupPath()), coins - 10);
    }
    EXPECT_TRUE(Temporaries().empty());
  }
}

TEST_F(SaveKeeping, AFailedWriteLeavesTheFileAndTheBackupAndTellsThePlayer) {
  const struct Case {
    const char* what;
    FileCall call;
    int error;
    const char* logged;
  } cases[] = {
      {"full disk at the create", FileCall::kCreate, ENOSPC, "No space left"},
      {"full disk mid-write", FileCall::kWrite, ENOSPC, "No space left"},
      {"file-size limit", FileCall::kWrite, EFBIG, "File too large"},
      {"flush error", FileCall::kSync, EIO, "cannot flush"},
      {"read-only folder at the rename", FileCall::kRename, EROFS, "Read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    SaveTwice();
    logLines_.clear();
    const int serial = LatestProgressProblem().serial;
    {
      ScopedFileFaults faults(
          [&](FileCall call, const std::string&) { return call == c.call ? c.error : 0; });
      Ads::coins = 99;
      Ads::Guardar();
    }
    EXPECT_EQ(Ads::coins, 99);
    EXPECT_EQ(ReportedSince(serial), ProgressProblem::kNotSaved);
    EXPECT_TRUE(LogHas("not written")) << c.what;
    EXPECT_TRUE(LogHas(c.logged));
    EXPECT_FALSE(LogHas("progress saved"));
    EXPECT_EQ(CoinsIn(SavePath()), 20);
    EXPECT_EQ(CoinsIn(BackupPath()), 10);
    EXPECT_TRUE(Temporaries().empty());
  }
}

TEST_F(SaveKeeping, ThePastTheSizeLimitWriteFailsInsteadOfKillingTheGame) {
  SaveTwice();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{100, 100};  // below a save's size
    setrlimit(RLIMIT_FSIZE, &limit);
    Ads::coins = 99;
    Ads::Guardar();
    _exit(LatestProgressProblem().problem == ProgressProblem::kNotSaved ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was not reported";
  EXPECT_EQ(CoinsIn(SavePath()), 20);
  EXPECT_EQ(CoinsIn(BackupPath()), 10);
  EXPECT_TRUE(Temporaries().empty());
}

TEST_F(SaveKeeping, OnlyTheLockHolderRemovesWhatAKilledWriteLeft) {
  WriteBytes(SavePath(), SaveWith(300));
  const std::vector<std::string> stale = {TemporaryPrefix(SavePath()) + "4242-1",
                                          TemporaryPrefix(SavePath()) + "bak-4242-2",
                                          SavePath() + ".tmp"};
  for (const std::string& path : stale) WriteBytes(path, SaveWith(1));
  Ads::Cargar();  // no lock: another process may be writing them
  EXPECT_EQ(Temporaries().size(), stale.size());

  ASSERT_EQ(LockDataFolder(dir_, nullptr), FolderLock::kTaken);
  Ads::Cargar();
  EXPECT_TRUE(Temporaries().empty());
  EXPECT_EQ(Ads::coins, 300);
  EXPECT_TRUE(fs::exists(SavePath()));
}

TEST_F(SaveKeeping, AGameThatKeepsProgressInMemoryTouchesNoFile) {
  WriteBytes(SavePath(), {1, 2, 3});  // damaged: the game holding the folder deals with it
  WriteBytes(BackupPath(), SaveWith(200));
  KeepProgressInMemory("another game is running", ProgressProblem::kInUseElsewhere);
  const int serial = LatestProgressProblem().serial;
  Ads::Cargar();
  EXPECT_EQ(Ads::coins, 200);
  EXPECT_EQ(ReportedSince(serial), ProgressProblem::kInUseElsewhere);
  Ads::coins = 250;
  Ads::Guardar();
  EXPECT_TRUE(LogHas("progress not saved (another game is running): 250 coins"));
  EXPECT_FALSE(LogHas("progress saved"));
  EXPECT_EQ(ReadBytes(SavePath()), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(CoinsIn(BackupPath()), 200);
  EXPECT_TRUE(Aside().empty());
}

TEST_F(SaveKeeping, AProcessForkedFromTheLockHolderDoesNotWrite) {
  SaveTwice();
  ASSERT_EQ(LockDataFolder(dir_, nullptr), FolderLock::kTaken);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Ads::coins = 99;
    Ads::Guardar();
    ReleaseDataFolderLock();  // only its own copy: the holder keeps the lock
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(CoinsIn(SavePath()), 20);
  EXPECT_TRUE(HoldsDataFolderLock());
  // Still held for every other process: a second holder is refused.
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) _exit(LockDataFolder(dir_, nullptr) == FolderLock::kInUse ? 0 : 1);
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's exit released the holder's lock";
  Ads::coins = 30;
  Ads::Guardar();
  EXPECT_EQ(CoinsIn(SavePath()), 30);
}

}  // namespace

// A services object that comes with a reloaded menu loads the file again. After a save that did
// not reach the file, that file is older than what the player was shown, and loading it would
// take the coins back; once a save lands again, loads read the file as before.
TEST_F(SaveKeeping, AReloadAfterASaveThatDidNotLandKeepsTheProgressHeld) {
  const struct Case {
    const char* what;
    std::function<void()> blockWrites;
    std::function<void()> allowWrites;
  } cases[] = {
      {"full disk", [] {}, [] {}},
      {"progress kept in memory", [] { KeepProgressInMemory("a test"); },
       [] { AllowProgressWrites(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    Ads::ResetProgressState();
    SaveTwice();
    c.blockWrites();
    {
      ScopedFileFaults faults(
          [](FileCall call, const std::string&) { return call == FileCall::kWrite ? ENOSPC : 0; });
      Ads::coins = 70;  // a reward the player saw credited
      Ads::Guardar();
    }
    ASSERT_EQ(CoinsIn(SavePath()), 20);
    Ads::Cargar();
    EXPECT_EQ(Ads::coins, 70) << "the reload took back progress that never reached the file";
    c.allowWrites();

    Ads::coins = 80;
    Ads::Guardar();
    ASSERT_EQ(CoinsIn(SavePath()), 80);
    WriteBytes(SavePath(), SaveWith(90));  // the file changes under the game: a new load reads it
    Ads::Cargar();
    EXPECT_EQ(Ads::coins, 90);
  }
}
