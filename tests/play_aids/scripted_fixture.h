// Fixture of the play-aid and power-up tests: the shipped game played in process through
// ScriptedGame (every tap and drag through the input layer and the widget routing), with the
// preferences and the save file in a folder of this test process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "content/niveles_so.h"
#include "level_play/canvas_game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "scripted_play/object_lookup.h"
#include "scripted_play/scripted_game.h"
#include "tests/run_binary.h"
#include "tests/scripted_play/shipped_game_test.h"

namespace play_aids_test {

class ScriptedPlayTest : public ShippedGameTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(PrepareShippedGame("play_aids_data")); }
  void SetUp() override {
    ShippedGameTest::SetUp();
    PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    game.Stop();
    PlayerPrefs::DeleteAll();
    ShippedGameTest::TearDown();
  }

  static CanvasGameManager& Gm() { return *CanvasGameManager::gm; }
  // The one object at `path` (a name or "Ancestor/Name"); fails the test when there is not
  // exactly one.
  static GameObject* Find(const std::string& path) {
    const std::vector<GameObject*> found = FindObjectsByPath(path);
    EXPECT_EQ(found.size(), 1u) << path;
    return found.size() == 1 ? found.front() : nullptr;
  }
  // Shipped level n, its file read as an opening reads it (a failed test, nullptr, when it
  // cannot be opened).
  static const NivelesSo* Shipped(int n) {
    const std::vector<std::string> problems = Content::OpenLevel(n);
    EXPECT_TRUE(problems.empty()) << "level " << n << ": " << problems.front();
    return problems.empty() ? Content::Get()->container.niveles[static_cast<size_t>(n - 1)]
                            : nullptr;
  }
  static int ShippedCount() { return static_cast<int>(Content::Get()->container.niveles.size()); }
  // The first shipped level whose first character is of `kind`, or 0.
  static int LevelWithFirstKind(int kind) {
    for (int n = 1; n <= ShippedCount(); ++n)
      if (const NivelesSo* nivel = Shipped(n); nivel && !nivel->tipoDePersonajes.empty() &&
                                               nivel->tipoDePersonajes[0].tipoDePersonaje == kind)
        return n;
    return 0;
  }
  // Runs one queued event to its end; fails the test when it does not end.
  void Run(int event) { ASSERT_TRUE(game.StepUntilDone(event)) << "event " << event; }
};

}  // namespace play_aids_test
