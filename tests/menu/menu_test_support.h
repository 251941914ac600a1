// Shared fixture of the menu tests: the real menu scene at build index 0 over fixture content
// (distinct sprites per face, background and icon, non-default preference key parts, a chosen
// number of levels), a stand-in gameplay scene at index 1, a private data folder for the
// preference store and the save file, captured log lines, and pointer clicks on widgets.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/sequence_names.h"
#include "content/texts.h"
#include "menu/level_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scenes/menu_scene.h"
#include "services/ads.h"
#include "services/preference_keys.h"
#include "tests/platform/render/render_test_support.h"
#include "tests/temp_folder.h"

namespace menu_test {

inline constexpr const char* kNivelString = "Nv";  // the fixture's key parts
inline constexpr const char* kScoreString = "pts";
inline constexpr const char* kGameplayMarker = "Escena de juego";

// Sprites and clips the fixture content points at; each has its own name.
struct FixtureAssets {
  std::array<Sprite, 5> caras;   // level button faces
  std::array<Sprite, 9> fondos;  // world backgrounds
  std::array<Sprite, 4> iconos;  // volume icons
  std::array<AudioClip, 2> sonidos;
  FixtureAssets() {
    for (size_t i = 0; i < caras.size(); ++i) caras[i].name = "cara" + std::to_string(i);
    for (size_t i = 0; i < fondos.size(); ++i) fondos[i].name = "fondo" + std::to_string(i + 1);
    for (size_t i = 0; i < iconos.size(); ++i) iconos[i].name = "icono" + std::to_string(i);
    sonidos[0].name = "click";
    sonidos[1].name = "atras";
  }
};

class MenuTest : public RenderTest {
 protected:
  // Levels in the fixture container; a test may change it before OpenMenu().
  int levelCount_ = 126;

  void SetUp() override {
    RenderTest::SetUp();
    dir_ = MakeTempFolder("resortera-menu-");
    ASSERT_FALSE(dir_.empty());
    Application::SetPersistentDataPath(dir_);
    SetLogSink([this](LogLevel, const std::string& line) { logLines_.push_back(line); });
    ResetAuthoringErrorCount();
    Ads::ResetProgressState();
    LevelManager::nivel = 1;
    AudioMixer::Reset();
    SceneManager::Clear();
    SceneManager::Register("Menu", BuildMenuScene);
    SceneManager::Register("Gameplay", [] { GameObject::Create(kGameplayMarker); });
    std::vector<std::string> problems;
    ASSERT_TRUE(LoadTextTables(std::string(RESORTERA_SOURCE_DIR) + "/assets/data", problems));
    Texts::Use(Language::kSpanish);
  }

  void TearDown() override {
    RenderTest::TearDown();  // destroys every object (the services singleton too)
    SceneManager::Clear();
    Content::Install(nullptr);
    Texts::Clear();
    SetLogSink({});
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    Ads::ResetProgressState();
    LevelManager::nivel = 1;
    AudioMixer::Reset();
    Application::targetFrameRate = -1;
    QualitySettings::vSyncCount = 1;
  }

  void InstallContent() {
    auto content = std::make_unique<GameContent>();
    AudiosSo& config = content->config;
    for (const Sprite& s : assets_.caras) config.spritesBotones.push_back(&s);
    for (const Sprite& s : assets_.fondos) config.fondos.push_back(&s);
    for (const AudioClip& c : assets_.sonidos) config.audios.push_back(&c);
    config.nivelString = kNivelString;
    config.scoreString = kScoreString;
    config.appID = "app-prueba";
    config.rewardID = "video-prueba";
    auto iconos = std::make_unique<FondosSo>();
    for (const Sprite& s : assets_.iconos) iconos->fondos.push_back(&s);
    content->secuencias[std::string(sequence_names::kIconosVolumen)] = std::move(iconos);
    for (int i = 0; i < levelCount_; ++i) {
      content->nivelesStore.push_back(std::make_unique<NivelesSo>());
      content->container.niveles.push_back(content->nivelesStore.back().get());
    }
    Content::Install(std::move(content));
  }

  // Loads the menu scene (content installed on first use) and runs its first frame.
  LevelManager& OpenMenu() {
    if (!Content::Get()) InstallContent();
    SceneManager::LoadSceneNow(0);
    Step(1);
    LevelManager* lm = Menu();
    EXPECT_NE(lm, nullptr);
    return *lm;
  }

  // OpenMenu, then the title page's opening slides run out (the settings button comes in from
  // past the right edge), so every button is where a player taps it.
  LevelManager& OpenMenuSettled() {
    LevelManager& lm = OpenMenu();
    StepSeconds(2.1f);
    return lm;
  }

  // The controller on the object tagged "Menu", or nullptr.
  static LevelManager* Menu() {
    GameObject* menu = GameObject::FindWithTag("Menu");
    return menu ? menu->GetComponent<LevelManager>() : nullptr;
  }

  static int CountObjectsWith(const char* name) {
    int n = 0;
    for (const auto& o : World::Get().objects())
      if (!o->IsDestroyed() && o->name() == name) ++n;
    return n;
  }

  // The first active object with that name below root, depth first.
  static GameObject* FindBelow(const std::string& name, GameObject* root = nullptr) {
    if (!root) {
      for (const auto& o : World::Get().objects()) {
        if (o->transform().parent() || o->IsDestroyed()) continue;
        if (GameObject* found = FindBelow(name, o.get())) return found;
      }
      return nullptr;
    }
    if (root->name() == name && root->activeInHierarchy()) return root;
    for (int i = 0; i < root->transform().childCount(); ++i)
      if (GameObject* found = FindBelow(name, &root->transform().GetChild(i)->gameObject()))
        return found;
    return nullptr;
  }

  // A primary-button click on the widget where a player would tap it (the centre of its part on
  // screen): pressed and released for the next frame, which then runs.
  static void Tap(const GameObject& widget) {
    const RectTransform* rt = widget.GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr) << widget.name();
    UI::Layout();  // a screen shown since the last frame has no layout yet
    const Vector2 at = UI::TapPoint(rt->screenRect());
    Input::Press(at);
    Input::Release(at);
    Step(1);
  }
  void Tap(const std::string& name) {
    GameObject* go = FindBelow(name);
    ASSERT_NE(go, nullptr) << name;
    Tap(*go);
  }

  // Shows one of the menu's screens ("Principal", "Mundos", "Niveles", "Ajustes") alone, as
  // the buttons between them do.
  static void ShowScreen(const std::string& shown) {
    for (const auto& o : World::Get().objects()) {
      const std::string& n = o->name();
      if (n == "Principal" || n == "Mundos" || n == "Niveles" || n == "Ajustes")
        o->SetActive(n == shown);
    }
  }

  static void SetBest(int32_t level, int score) {
    PlayerPrefs::SetInt(BestScoreKey(kNivelString, level, kScoreString), score);
  }
  static void SetOpen(int32_t level) { PlayerPrefs::SetInt(LevelOpenKey(kNivelString, level), 1); }

  bool LogHas(const std::string& text) const { return LogCount(text) > 0; }
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : logLines_)
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  FixtureAssets assets_;
  std::string dir_;
  std::vector<std::string> logLines_;
};

}  // namespace menu_test
