// Fixture of the level generator's tests: the game's scenes and templates and the shipped
// content, installed through a settling stage, with the preference store in a private folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "menu/level_manager.h"
#include "platform/core/application.h"
#include "platform/core/assets.h"
#include "platform/render/sprites.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "platform/storage/player_prefs.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"
#include "tools/level_gen/settle.h"

namespace level_gen_test {

// Gives each test the shipped content on a settling stage and puts shared engine state back
// afterwards. SetUp moves the preference store to a fresh folder, then registers the scenes, loads
// the content and hands it to the stage. TearDown drops the stage, clears the registries and
// restores the old data path.
inline std::string SourcePath(const std::string& relative) {
  return std::string(RESORTERA_SOURCE_DIR) + "/" + relative;
}

// The whole of a text file ("" when it cannot be read).
inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LevelGenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedDataPath_ = Application::PersistentDataPath();
    char pattern[] = "/tmp/resortera-levelgen-XXXXXX";
    // mkdtemp writes the folder's real name over the X characters, so pattern has to be a writable
    // array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir_ = pattern;
    Application::SetPersistentDataPath(dataDir_);
    // The reload follows the change of path, so that the store reads from the new folder.
    PlayerPrefs::Reload();
    Assets::SetRoot(SourcePath("assets"));
    Sprites::Clear();
    SceneManager::Clear();
    RegisterGameScenes();
    LoadResult loaded = LoadContent(Assets::Path("data"), EngineResolver());
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    stage_ = std::make_unique<level_gen::Stage>(std::move(loaded.content));
  }

  void TearDown() override {
    EngineTest::TearDown();
    stage_.reset();
    Content::Install(nullptr);
    Sprites::Clear();
    SceneManager::Clear();
    TemplateRegistry::Clear();
    LevelManager::nivel = 1;
    Application::SetPersistentDataPath(savedDataPath_);
    PlayerPrefs::Reload();
    // With an error code passed in, a filesystem error during the cleanup is not thrown and does
    // not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  std::unique_ptr<level_gen::Stage> stage_;
  std::string dataDir_;

 private:
  std::string savedDataPath_;
};

}  // namespace level_gen_test
