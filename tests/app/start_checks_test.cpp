// What the command line names is checked before a frame runs: a window the renderer cannot
// draw or that would take gigabytes, files to write where no file can be written (a FIFO, a
// folder, a missing folder), and an assets or data folder that is no folder. Each is refused with
// the option named and exit 2, at once: nothing waits on a FIFO.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/run_binary.h"

namespace {

using ::testing::HasSubstr;

std::string Scratch(const std::string& name) {
  return ScratchPath("start_checks_" + name);
}

// A headless run with its own data folder, killed if it waits longer than 20 s (exit 124).
std::pair<int, std::string> Headless(const std::string& args) {
  const std::string data = Scratch("data");
  std::filesystem::remove_all(data);
  return RunResorteraWithin(20, "--headless --data-dir " + data + " " + args);
}

TEST(StartChecks, AWindowPastTheLargestDrawnIsRefused) {
  const struct {
    const char* size;
    bool accepted;
  } cases[] =
      {
          {"16384x16384", false},  // took 3.1 GB for its screenshot
          {"8193x1000", false},       {"1000x8193", false},
          {"8192x8192", false},  // each side fits, the pixels do not
          {"99999999999x720", false}, {"1280x", false},
          {"1280x720x", false},       {"159x720", false},
          {"8192x4608", true},        {"4608x8192", true},
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const auto [code, out] = Headless("--frames 1 --window " + std::string(c.size));
    if (c.accepted) {
      EXPECT_EQ(code, 0) << out;
    } else {
      EXPECT_EQ(code, 2) << out;
      EXPECT_THAT(out, HasSubstr("--window takes WIDTHxHEIGHT, e.g. 1280x720: from 160x120 to "
                                 "8192 a side and 8192x4608 pixels in all"));
    }
  }
}

TEST(StartChecks, FilesToWriteAndTheAssetsAndDataFoldersMustBeWhatTheyAreCalled) {
  const std::string fifo = Scratch("fifo"), folder = Scratch("folder"), file = Scratch("file");
  std::filesystem::remove(fifo);
  std::filesystem::remove_all(folder);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  std::ofstream(file) << "not a folder";
  const std::string missing = Scratch("no_such_folder") + "/run.json";
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"--frames 1 --record " + fifo, "--record " + fifo + ": is a FIFO, not a file to write"},
      {"--frames 1 --record " + folder,
       "--record " + folder + ": is a folder, not a file to write"},
      {"--frames 1 --record " + missing,
       "--record " + missing + ": has no folder to be written in"},
      {"--frames 1 --dump-state " + fifo, "--dump-state " + fifo + ": is a FIFO"},
      {"--frames 1 --screenshot " + fifo, "--screenshot " + fifo + ": is a FIFO"},
      {"--frames 1 --screenshot /dev/null", "--screenshot /dev/null: is a character device"},
      {"--frames 1 --assets " + fifo, "--assets " + fifo + ": is a FIFO, not a folder"},
      {"--frames 1 --assets " + file, "--assets " + file + ": is a file, not a folder"},
      {"--check-content --assets " + fifo, "--assets " + fifo + ": is a FIFO, not a folder"},
      {"--frames 1 --assets " + Scratch("no_such_assets"), "does not exist"},
      // Progress played into a data folder that cannot be one could never be kept.
      {"--frames 1 --data-dir " + file, "--data-dir " + file + ": is a file, not a folder"},
      {"--frames 1 --data-dir " + fifo, "--data-dir " + fifo + ": is a FIFO, not a folder"},
      {"--frames 1 --data-dir " + file + "/below",
       "--data-dir " + file + "/below: cannot be made (Not a directory)"},
      {"--frames 1 --data-dir ''", "--data-dir takes a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto [code, out] = Headless(c.args);
    EXPECT_EQ(code, 2) << out;
    EXPECT_THAT(out, HasSubstr(c.message));
  }
  // A file to write that is already there is replaced, as before.
  const std::string old = Scratch("old_dump.json");
  std::ofstream(old) << "{}";
  EXPECT_EQ(Headless("--frames 1 --dump-state " + old).first, 0);
  EXPECT_GT(std::filesystem::file_size(old), 2u);
  std::filesystem::remove(fifo);
  std::filesystem::remove_all(folder);
  std::filesystem::remove(file);
  std::filesystem::remove(old);
}

}  // namespace
