// The data folder's lock: one holder at a time, gone with its holder however it ends, and
// only ever a plain file of the folder's own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/storage/write_access.h"
#include "tests/platform/storage/storage_test_support.h"
#include "tests/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class WriteAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempFolder("resortera-lock-");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    ReleaseDataFolderLock();
    AllowProgressWrites();
    fs::remove_all(dir_);
  }
  std::string dir_;
};

TEST_F(WriteAccess, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
  storage_test::LockHolder other(dir_);
  ASSERT_TRUE(other.holds());
  std::string detail;
  EXPECT_EQ(LockDataFolder(dir_, &detail), FolderLock::kInUse);
  EXPECT_EQ(detail, "another game is running with the data folder " + dir_);
  EXPECT_FALSE(HoldsDataFolderLock());
  EXPECT_TRUE(ProgressWritesAllowed(nullptr));  // refused lock, no claim: the caller decides

  other.Kill();  // a crash frees it: the kernel drops the lock with the process
  EXPECT_EQ(LockDataFolder(dir_, nullptr), FolderLock::kTaken);
  EXPECT_TRUE(HoldsDataFolderLock());
  storage_test::LockHolder late(dir_);
  EXPECT_FALSE(late.holds());
  ReleaseDataFolderLock();
  storage_test::LockHolder after(dir_);
  EXPECT_TRUE(after.holds());
}

TEST_F(WriteAccess, WhateverStandsInPlaceOfTheLockFileTheFolderHasOneHolder) {
  const std::string lock = dir_ + "/" + kDataFolderLockName;
  const std::string elsewhere = dir_ + "/elsewhere";
  const struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a link to another file", [&] { fs::create_symlink(elsewhere, lock); }},
      {"a dangling link", [&] { fs::create_symlink(dir_ + "/nowhere", lock); }},
      {"a FIFO", [&] { mkfifo(lock.c_str(), 0600); }},
      {"a folder", [&] { fs::create_directory(lock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(lock);
    std::ofstream(elsewhere) << "the player's";
    c.make();
    // The file cannot serve, so the folder itself is locked: a second game is still kept out.
    std::string detail;
    ASSERT_EQ(LockDataFolder(dir_, &detail), FolderLock::kTaken) << detail;
    EXPECT_TRUE(HoldsDataFolderLock());
    storage_test::LockHolder second(dir_);
    EXPECT_FALSE(second.holds());
    ReleaseDataFolderLock();
    storage_test::LockHolder after(dir_);
    EXPECT_TRUE(after.holds());
    EXPECT_EQ(LockDataFolder(dir_, &detail), FolderLock::kInUse);
    after.Stop();
    // Nothing was made or written through the link, and what stood there is still there.
    EXPECT_EQ(storage_test::ReadText(elsewhere), "the player's");
    EXPECT_FALSE(fs::exists(dir_ + "/nowhere"));
    EXPECT_TRUE(fs::is_symlink(lock) || fs::is_fifo(lock) || fs::is_directory(lock));
  }
}

}  // namespace
