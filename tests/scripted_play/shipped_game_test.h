// Base of the tests that play the shipped game in process through ScriptedGame (every tap and
// drag through the input layer and the widget routing): warnings and worse are logged while a
// test runs, and its run stops after it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "scripted_play/scripted_game.h"
#include "tests/run_binary.h"

// Prepares the script player with the shipped content, its saves and preferences in the
// scratch folder `dataName` of this test process (once per suite, in SetUpTestSuite).
inline bool PrepareShippedGame(const std::string& dataName) {
  return ScriptedGame::Prepare(std::string(RESORTERA_SOURCE_DIR) + "/assets",
                               ScratchPath(dataName));
}

class ShippedGameTest : public ::testing::Test {
 protected:
  // The suite's tests share one data folder: each starts on empty preferences, as a test run
  // in a process of its own does (an earlier test's best scores showed the three-star badge
  // and hid the first-shot hint, and the state hash followed).
  void SetUp() override {
    SetMinimumLogLevel(LogLevel::kWarning);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
  }
  void TearDown() override {
    game.Stop();
    SetMinimumLogLevel(LogLevel::kInfo);
  }

  ScriptedGame game;
};
