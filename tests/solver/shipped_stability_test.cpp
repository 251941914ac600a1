// Every shipped level stands by itself until the first shot.
#include <gtest/gtest.h>

#include <set>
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

class ShippedStability : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneManager::Clear();
    Content::Install(nullptr);
    Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
    Sprites::Clear();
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
  // Known to break themselves before the first shot; their layouts are being mended. Each
  // must leave this list the day it stands (the test fails if a listed level passes).
  const std::set<int> knownUnstable = {4, 5, 6};
  const auto levels = static_cast<int>(Content::Get()->container.niveles.size());
  for (int level = 1; level <= levels; ++level) {
    const StabilityReport r = CheckLevelStability(level);
    const std::string file = Content::Get()->levelFiles[static_cast<size_t>(level - 1)];
    if (knownUnstable.count(level)) {
      EXPECT_FALSE(r.stable) << "level " << level << " (" << file
                             << ") stands now: take it off the known list";
      continue;
    }
    EXPECT_TRUE(r.stable) << "level " << level << " (" << file << "): " << r.reason;
    EXPECT_LE(r.maxSpeed, kRestSpeed) << "level " << level;
  }
}

}  // namespace
