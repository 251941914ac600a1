// The data folder's write-through (a browser's storage): each stored save and each written
// preference file is followed by exactly one, with the new file already whole on disk; a write
// that is refused (a full disk, another game holding the folder, a process forked from the
// holder) writes nothing through; a load that repairs the folder writes it through once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/file_faults.h"
#include "platform/storage/kept_file.h"
#include "platform/storage/persistent_storage.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/write_access.h"
#include "services/ads.h"
#include "services/nrbf_writer.h"
#include "services/save_file.h"
#include "tests/services/save_test_support.h"

namespace {

using save_test::WriteBytes;
using storage_test::LockHolder;
using storage_test::ReadText;
using storage_test::ScopedFileFaults;

constexpr int kNewCoins = 41;
constexpr const char* kPrefKey = "write-through-test";

enum class Kind { kSave, kPreferences };
enum class Situation { kFree, kDiskFull, kHeldElsewhere, kForkedFromHolder };

struct WriteCase {
  const char* name;
  Kind kind;
  Situation situation;
  int flushes;  // write-throughs the write is followed by
};

void PrintTo(const WriteCase& c, std::ostream* out) {
  *out << c.name;
}

const WriteCase kWriteCases[] = {
    {"a stored save", Kind::kSave, Situation::kFree, 1},
    {"a save on a full disk", Kind::kSave, Situation::kDiskFull, 0},
    {"a save while another game holds the folder", Kind::kSave, Situation::kHeldElsewhere, 0},
    {"a save from a process forked from the holder", Kind::kSave, Situation::kForkedFromHolder, 0},
    {"a preferences write", Kind::kPreferences, Situation::kFree, 1},
    {"a preferences write on a full disk", Kind::kPreferences, Situation::kDiskFull, 0},
    {"a preferences write while another game holds the folder", Kind::kPreferences,
     Situation::kHeldElsewhere, 0},
    {"a preferences write from a process forked from the holder", Kind::kPreferences,
     Situation::kForkedFromHolder, 0},
};

class WriteThrough : public save_test::DataDirTest {
 protected:
  void SetUp() override {
    save_test::DataDirTest::SetUp();
    // The preferences of this test's own folder, read before anything is counted.
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    PersistentStorage::SetWriteThroughObserver({});
    PlayerPrefs::DeleteKey(kPrefKey);
    PlayerPrefs::Save();
    save_test::DataDirTest::TearDown();
  }
  std::string PrefsPath() const { return dir_ + "/prefs.txt"; }

  // Whether the file the write makes holds the new value.
  bool NewValueOnDisk(Kind kind) const {
    if (kind == Kind::kSave) {
      const SaveLoadResult r = LoadSaveFile(SavePath());
      return r.status == SaveLoadStatus::kLoaded && r.datos.coins == kNewCoins;
    }
    return ReadText(PrefsPath()).find(kPrefKey) != std::string::npos;
  }

  // Makes the write, counting the write-throughs that follow it; each one notes whether the
  // new file was whole on disk when it started.
  int WriteAndCount(Kind kind, std::vector<bool>* onDisk) {
    int flushes = 0;
    PersistentStorage::SetWriteThroughObserver([&](const std::string&) {
      ++flushes;
      if (onDisk) onDisk->push_back(NewValueOnDisk(kind));
    });
    if (kind == Kind::kSave) {
      Ads::coins = kNewCoins;
      Ads::Guardar();
    } else {
      PlayerPrefs::SetInt(kPrefKey, kNewCoins);
      PlayerPrefs::Save();
    }
    PersistentStorage::SetWriteThroughObserver({});
    return flushes;
  }
};

class WriteThroughOfAWrite : public WriteThrough,
                             public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteThroughOfAWrite, IsOnceForAStoredWriteAndNeverForARefusedOne) {
  const WriteCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // Something on disk already, so a refused write has a file to leave as it is.
  Ads::coins = 3;
  Ads::Guardar();
  PlayerPrefs::SetInt("earlier", 1);
  PlayerPrefs::Save();

  std::vector<bool> onDisk;
  int flushes = -1;
  switch (c.situation) {
    case Situation::kFree:
      flushes = WriteAndCount(c.kind, &onDisk);
      break;
    case Situation::kDiskFull: {
      ScopedFileFaults full(
          [](FileCall call, const std::string&) { return call == FileCall::kWrite ? ENOSPC : 0; });
      flushes = WriteAndCount(c.kind, &onDisk);
      break;
    }
    case Situation::kHeldElsewhere: {
      LockHolder other(dir_);
      ASSERT_TRUE(other.holds());
      std::string detail;
      ASSERT_EQ(LockDataFolder(dir_, &detail), FolderLock::kInUse);
      KeepProgressInMemory(detail, ProgressProblem::kInUseElsewhere);  // as the game does
      flushes = WriteAndCount(c.kind, &onDisk);
      AllowProgressWrites();
      break;
    }
    case Situation::kForkedFromHolder: {
      ASSERT_EQ(LockDataFolder(dir_, nullptr), FolderLock::kTaken);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) _exit(WriteAndCount(c.kind, nullptr));
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      flushes = WEXITSTATUS(status);
      ReleaseDataFolderLock();
      break;
    }
  }
  EXPECT_EQ(flushes, c.flushes);
  EXPECT_EQ(NewValueOnDisk(c.kind), c.flushes > 0) << "the write is on disk exactly when it is "
                                                      "written through";
  if (c.situation != Situation::kForkedFromHolder) {  // the child's own notes stay with it
    EXPECT_EQ(onDisk, std::vector<bool>(static_cast<size_t>(c.flushes), true))
        << "written through before the new file was whole";
  }
  // A write the full disk refused is still pending: it lands now, outside the count.
  PlayerPrefs::Save();
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteThroughOfAWrite, ::testing::ValuesIn(kWriteCases));

// A damaged file taken from its backup: moved aside and the backup written back as the file,
// one change to the folder, written through once; a clean load changes nothing and writes
// nothing through.
TEST_F(WriteThrough, ALoadWritesThroughOnceWhenItRepairsTheFolder) {
  const struct {
    const char* name;
    bool damaged;
    int flushes;
  } cases[] = {{"a good save", false, 0}, {"a damaged save with a good backup", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DatosAGuardar datos = SaveRecordAtStart();
    datos.coins = 12;
    WriteBytes(BackupPathOf(SavePath()), WriteDatosAGuardarNrbf(datos));
    std::vector<uint8_t> file = WriteDatosAGuardarNrbf(datos);
    if (c.damaged) file.resize(file.size() / 2);
    WriteBytes(SavePath(), file);
    int flushes = 0;
    PersistentStorage::SetWriteThroughObserver([&](const std::string& path) {
      ++flushes;
      EXPECT_EQ(path, SavePath());
    });
    Ads::Cargar();
    PersistentStorage::SetWriteThroughObserver({});
    EXPECT_EQ(flushes, c.flushes);
    EXPECT_EQ(Ads::coins, 12);
  }
}

}  // namespace
