// ReadRegularFile: what it reads, what it refuses unread, and that nothing it is pointed at
// can make it wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "platform/storage/regular_file.h"
#include "tests/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempFolder("resortera_read_");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
  }

  fs::path dir_;
};

// The read runs on a thread so that a read that blocks fails the test instead of hanging it.
FileReadResult ReadWithin(const std::string& path, size_t maxBytes) {
  auto reading = std::async(std::launch::async, [&] { return ReadRegularFile(path, maxBytes); });
  if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Unblock a reader stuck on a FIFO so the thread can end, then fail.
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    ADD_FAILURE() << path << ": the read blocked";
  }
  return reading.get();
}

TEST_F(RegularFileTest, ReadsRegularFilesUpToTheLimitAndRefusesTheRest) {
  fs::create_directory(dir_ / "folder");
  fs::create_symlink(dir_ / "small", dir_ / "link to small");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  fs::create_symlink(dir_ / "loop b", dir_ / "loop a");
  fs::create_symlink(dir_ / "loop a", dir_ / "loop b");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const std::string binary("a\0b\xff", 4);
  struct Case {
    std::string path;
    size_t maxBytes;
    FileReadStatus status;
    std::string bytes;  // when read
    std::string error;  // part of the reason when refused
  } cases[] = {
      {Write("small", "hello"), 100, FileReadStatus::kRead, "hello", ""},
      {Write("exact", "12345"), 5, FileReadStatus::kRead, "12345", ""},
      {Write("empty", ""), 5, FileReadStatus::kRead, "", ""},
      {Write("binary", binary), 4, FileReadStatus::kRead, binary, ""},
      {(dir_ / "link to small").string(), 100, FileReadStatus::kRead, "hello", ""},
      {Write("one over", "123456"), 5, FileReadStatus::kTooLarge, "", "larger than 5 bytes"},
      {(dir_ / "absent").string(), 100, FileReadStatus::kMissing, "", "No such file"},
      {(dir_ / "dangling").string(), 100, FileReadStatus::kMissing, "", "No such file"},
      {(dir_ / "absent" / "below").string(), 100, FileReadStatus::kMissing, "", ""},
      {(dir_ / "small" / "below").string(), 100, FileReadStatus::kFailed, "", "Not a directory"},
      {(dir_ / "loop a").string(), 100, FileReadStatus::kFailed, "", "symbolic links"},
      {(dir_ / "folder").string(), 100, FileReadStatus::kNotRegular, "", "a folder"},
      {(dir_ / "fifo").string(), 100, FileReadStatus::kNotRegular, "", "a FIFO"},
      {"/dev/zero", 100, FileReadStatus::kNotRegular, "", "a character device"},
      {"/dev/urandom", 1 << 30, FileReadStatus::kNotRegular, "", "a character device"},
      // Files of /proc report no size: the limit must hold while reading, not only from fstat.
      {"/proc/self/status", 16, FileReadStatus::kTooLarge, "", "larger than 16 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const FileReadResult r = ReadWithin(c.path, c.maxBytes);
    EXPECT_EQ(r.status, c.status) << r.error;
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_EQ(r.error.empty(), c.status == FileReadStatus::kRead);
    EXPECT_EQ(r.errorNumber == ENOENT, c.status == FileReadStatus::kMissing);
  }
}

TEST_F(RegularFileTest, AFileWithoutAStatedSizeIsReadWhole) {
  const FileReadResult r = ReadWithin("/proc/self/status", 1 << 20);
  ASSERT_EQ(r.status, FileReadStatus::kRead) << r.error;
  EXPECT_NE(r.bytes.find("Name:"), std::string::npos);
  EXPECT_EQ(r.bytes.back(), '\n');  // read to its end, past the first buffer
}

TEST_F(RegularFileTest, AFifoWithAWriterAndASocketAreRefusedUnread) {
  const std::string fifo = (dir_ / "fed fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A writer that keeps the FIFO open and full: reading it would never end.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "data", 4), 4);
  EXPECT_EQ(ReadWithin(fifo, 100).status, FileReadStatus::kNotRegular);
  close(writer);
  close(reader);

  const std::string socketPath = (dir_ / "sock").string();
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const FileReadResult r = ReadWithin(socketPath, 100);
  close(sock);
  // Opening a socket file fails (ENXIO), which no retry mends: it is named for what it is.
  EXPECT_EQ(r.status, FileReadStatus::kNotRegular) << r.error;
  EXPECT_EQ(r.error, "a socket");
  EXPECT_TRUE(r.bytes.empty());
}

}  // namespace
