// A content folder for the solver's tests, made in a temporary folder: the shipped pictures,
// sounds, music and fonts (linked), the shipped data files, one more block kind (the vault: a
// box no contact breaks and no blast touches) and the fixture levels of tests/fixtures/solver as
// levels 1 to 3, then any extra levels the test gives.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/game_content.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprites.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "scripted_play/scripted_game.h"
#include "tests/temp_folder.h"

namespace solver_test {

// Level numbers of the fixture content.
inline constexpr int kOneShot = 1;  // one enemy on open ground; one aimed shot wins
inline constexpr int kSealed = 2;   // the enemy sealed in a fixed blast-proof box
inline constexpr int kTopples = 3;  // a plank that tips over and breaks before any shot

class SolverAssets {
 public:
  // `extra`: more level files (as JSON) after the fixture levels, as levels 4, 5 ...
  explicit SolverAssets(const std::vector<nlohmann::json>& extra = {}) {
    namespace fs = std::filesystem;
    const std::string made = MakeTempFolder("resortera-solver-");
    if (made.empty()) return;
    root_ = made;
    const fs::path shipped = fs::path(RESORTERA_SOURCE_DIR) / "assets";
    const fs::path fixture = fs::path(RESORTERA_SOURCE_DIR) / "tests/fixtures/solver";
    for (const char* folder : {"sprites", "sounds", "music", "fonts"})
      fs::create_directory_symlink(shipped / folder, root_ / folder);
    fs::create_directories(root_ / "data/levels/f");
    for (const auto& entry : fs::directory_iterator(shipped / "data"))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), root_ / "data" / entry.path().filename());
    nlohmann::json niveles = nlohmann::json::array();
    for (const char* level : {"one_shot", "sealed", "topples"}) {
      const std::string name = std::string(level) + ".json";
      fs::copy_file(fixture / "levels" / name, root_ / "data/levels/f" / name);
      niveles.push_back("levels/f/" + name);
    }
    int vault = 0;
    Edit("blocks.json", [&](nlohmann::json& j) {
      j["contenedorTipoBloques"].push_back(Read(fixture / "vault_block.json"));
      vault = static_cast<int>(j["contenedorTipoBloques"].size()) - 1;
    });
    // The sealed level is built of the vault kind, whatever number it gets.
    Edit("levels/f/sealed.json", [&](nlohmann::json& j) {
      for (nlohmann::json& b : j["posicioneses"]) b["tipoDeBloque"] = vault;
    });
    for (size_t i = 0; i < extra.size(); ++i) {
      const std::string name = "levels/f/extra" + std::to_string(i) + ".json";
      // The content rules want the final level, and only it, to be the last one.
      nlohmann::json level = extra[i];
      level["ultimoNivel"] = i + 1 == extra.size();
      std::ofstream(root_ / "data" / name) << level.dump(1);
      niveles.push_back(name);
    }
    if (!extra.empty())
      Edit("levels/f/topples.json", [](nlohmann::json& j) { j["ultimoNivel"] = false; });
    Edit("container.json", [&](nlohmann::json& j) { j["niveles"] = niveles; });
  }
  ~SolverAssets() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  SolverAssets(const SolverAssets&) = delete;
  SolverAssets& operator=(const SolverAssets&) = delete;

  std::string root() const { return root_.string(); }

  // A fixture level file as JSON, to be changed into an extra level.
  static nlohmann::json Level(const char* name) {
    return Read(std::filesystem::path(RESORTERA_SOURCE_DIR) / "tests/fixtures/solver/levels" /
                (std::string(name) + ".json"));
  }

 private:
  static nlohmann::json Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
  }
  template <class Change>
  void Edit(const char* file, Change change) {
    const std::filesystem::path path = root_ / "data" / file;
    nlohmann::json j = Read(path);
    change(j);
    std::ofstream(path) << j.dump(1);
  }

  std::filesystem::path root_;
};

// A test that plays the fixture content (and `extra` levels) through scripted play: prepared
// at the start, the engine, the content and the assets folder put back at the end.
class SolverContentTest : public ::testing::Test {
 protected:
  explicit SolverContentTest(const std::vector<nlohmann::json>& extra = {}) : assets_(extra) {}
  void SetUp() override {
    savedRoot_ = Assets::Root();
    Content::Install(nullptr);
    SceneManager::Clear();
    Sprites::Clear();
    ASSERT_TRUE(ScriptedGame::Prepare(assets_.root()));
    SetMinimumLogLevel(LogLevel::kWarning);
  }
  void TearDown() override {
    Engine::Reset();  // a test may leave its level open
    SetMinimumLogLevel(LogLevel::kInfo);
    Content::Install(nullptr);
    SceneManager::Clear();
    TemplateRegistry::Clear();
    Sprites::Clear();
    Assets::SetRoot(savedRoot_);
  }
  SolverAssets assets_;

 private:
  std::string savedRoot_;
};

}  // namespace solver_test
