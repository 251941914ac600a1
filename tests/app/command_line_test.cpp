// The executable's command line as a user types it: the save command behind the options it
// shares with the game, and what --help promises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

#include "tests/run_binary.h"
#include "tests/temp_folder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::string* dir : {&dirA_, &dirB_}) {
      *dir = MakeTempFolder("resortera-cli-");
      ASSERT_FALSE(dir->empty());
    }
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dirA_, ignored);
    std::filesystem::remove_all(dirB_, ignored);
  }
  // The coins of the save file that `resortera ARGS` shows.
  static int ShownCoins(const std::string& args) {
    auto [code, out] = RunResortera(args);
    EXPECT_EQ(code, 0) << out;
    return code == 0 ? nlohmann::json::parse(out).at("coins").get<int>() : -1;
  }
  std::string dirA_, dirB_;
};

TEST_F(CommandLine, TheDataFolderMayComeBeforeOrAfterTheSaveCommand) {
  ASSERT_EQ(RunResortera("--data-dir " + dirA_ + " save set coins=7").first, 0);
  ASSERT_EQ(RunResortera("save set coins=9 --data-dir " + dirB_).first, 0);
  EXPECT_EQ(ShownCoins("--data-dir " + dirA_ + " save show"), 7);
  EXPECT_EQ(ShownCoins("save show --data-dir " + dirA_), 7);
  EXPECT_EQ(ShownCoins("--data-dir " + dirB_ + " save show"), 9);
  // Given on both sides, the one after the subcommand decides.
  EXPECT_EQ(ShownCoins("--data-dir " + dirA_ + " save show --data-dir " + dirB_), 9);
}

TEST_F(CommandLine, AGameOptionBeforeTheSaveCommandIsRefusedWithTheReason) {
  auto [code, out] = RunResortera("--headless save show --data-dir " + dirA_);
  EXPECT_EQ(code, 2);
  EXPECT_THAT(out, HasSubstr("save comes first, after --data-dir DIR at most"));
}

// The screenshot works without a display (see the screenshot command's test); the help says
// how, rather than that a display is needed.
TEST_F(CommandLine, HelpSaysTheScreenshotIsDrawnOffscreenWhenHeadless) {
  auto [code, out] = RunResortera("--help");
  EXPECT_EQ(code, 0);
  const size_t at = out.find("--screenshot FILE");
  ASSERT_NE(at, std::string::npos);
  const std::string entry = out.substr(at, out.find("--window", at) - at);
  EXPECT_THAT(entry, HasSubstr("with --headless one drawn offscreen"));
  EXPECT_THAT(entry, Not(HasSubstr("needs a display")));
}

}  // namespace
