// Every shipped level stands by itself until the first shot.
#include <gtest/gtest.h>

#include <string>

#include "content/game_content.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/render/sprites.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "scenes/game_boot.h"
#include "solver/stability.h"

namespace {

// Boots the game headless on the real assets, then runs the stability check on each level number
// the installed content holds. Engine, scene, content and sprite state outlives a single test, so
// SetUp clears it before booting. TearDown drops what the boot left for later tests.
class ShippedStability : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneManager::Clear();
    Content::Install(nullptr);
    Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
    Sprites::Clear();
    // A fatal failure here keeps the test body from running without content.
    ASSERT_TRUE(BootGame({.headless = true}));
  }
  void TearDown() override {
    Engine::Reset();
    Content::Install(nullptr);
    SceneManager::Clear();
    TemplateRegistry::Clear();
  }
};

TEST_F(ShippedStability, EveryLevelStandsUntilTheFirstShot) {
  const auto levels = static_cast<int>(Content::Get()->container.niveles.size());
  for (int level = 1; level <= levels; ++level) {
    const StabilityReport r = CheckLevelStability(level);
    // Level numbers start at 1, the file list at 0.
    const std::string file = Content::Get()->levelFiles[static_cast<size_t>(level - 1)];
    EXPECT_TRUE(r.stable) << "level " << level << " (" << file << "): " << r.reason;
    EXPECT_LE(r.maxSpeed, kRestSpeed) << "level " << level;
  }
}

}  // namespace
