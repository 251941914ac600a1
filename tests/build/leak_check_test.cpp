// The sanitizer run checks leaks: memory that our own code loses fails the run, and the
// suppressions of the system libraries do not cover it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/run_binary.h"

namespace {

// Allocates and forgets, out of line so that no register keeps the pointer.
[[gnu::noinline]] void Lose() {
  char* volatile lost = new char[4096];
  std::memset(lost, 1, 4096);
  lost = nullptr;
}

// Run only by the test below, in a process of its own.
TEST(LeakCheck, DISABLED_LosesMemory) {
  Lose();
}

TEST(LeakCheck, MemoryLostByOurCodeFailsTheSanitizerRun) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "leaks are checked by the sanitizer build";
#endif
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The same environment as this test: the sanitizer options the build sets for every test.
  auto [code, out] = RunCommand(self +
                                " --gtest_filter=LeakCheck.DISABLED_LosesMemory"
                                " --gtest_also_run_disabled_tests");
  EXPECT_NE(code, 0) << out;
  EXPECT_THAT(out, ::testing::HasSubstr("detected memory leaks"));
  EXPECT_THAT(out, ::testing::HasSubstr("4096 byte(s) leaked"));
}

}  // namespace
