// Fixture of the screen tests: the game itself (its scenes, its content from assets/, silent
// audio, the widget pass) over a private data folder, the way the executable starts.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "content/texts.h"
#include "menu/level_manager.h"
#include "platform/core/application.h"
#include "platform/core/assets.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "scenes/game_boot.h"
#include "services/ads.h"
#include "tests/engine_fixture.h"
#include "tests/temp_folder.h"
#include "tools/screen_tour/screen_tour.h"

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dataDir_ = MakeTempFolder("resortera-screens-");
    ASSERT_FALSE(dataDir_.empty());
    Application::SetPersistentDataPath(dataDir_);
    Ads::ResetProgressState();
    Time::timeScale = 1;
    Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
    SceneManager::Clear();
    ASSERT_TRUE(BootGame({1280, 720, true}));
  }
  void TearDown() override {
    EngineTest::TearDown();
    Content::Install(nullptr);
    Texts::Clear();
    Sprites::Clear();
    SceneManager::Clear();
    TemplateRegistry::Clear();
    LevelManager::nivel = 1;
    Ads::ResetProgressState();
    Screen::SetSize(1280, 720);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // The tour's way to a screen, and a player's tap on a widget; the test fails when the
  // player could not do it.
  static void Visit(screen_tour::Stop stop) {
    std::string why;
    ASSERT_TRUE(screen_tour::Visit(stop, why)) << why;
  }
  static void Tap(const std::string& name) {
    std::string why;
    ASSERT_TRUE(screen_tour::Tap(name, why)) << why;
  }

  std::string dataDir_;
};
