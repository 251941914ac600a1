// Fixture of the level-play tests: the real gameplay scene (manager, camera, pools, piece
// templates, HUD canvas) over the small content fixture, with the preference store and the
// save file in a private data folder. Pointer clicks go through the widget system, and a
// launch is a press, a pull and a release on the character through the pointer routing.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "pieces/enemy.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"
#include "services/ads.h"
#include "services/save_file.h"
#include "slingshot/ball.h"
#include "tests/engine_fixture.h"

namespace level_play_test {

// Level numbers of the fixture content (tests/fixtures/content/small plus one built here).
inline constexpr int kTerrainLevel = 1;       // terrain piece, one enemy, queue kinds 5 4 3 2 1 0
inline constexpr int kLastLevel = 2;          // ultimoNivel, no terrain, one enemy, kinds 0 0 0 0
inline constexpr int kFourEnemyLevel = 3;     // copy of level 2 with four enemies, not the last
inline constexpr int kTerrainAgainLevel = 4;  // copy of level 1 marked ultimoNivel

class LevelPlayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAuthoringErrorCount();
    Random::InitState(1234);
    savedDataPath_ = Application::PersistentDataPath();
    char pattern[] = "/tmp/resortera-level-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir_ = pattern;
    Application::SetPersistentDataPath(dataDir_);
    PlayerPrefs::Reload();
    Ads::ResetProgressState();
    SceneManager::Clear();
    RegisterGameScenes();  // the piece, effect and terrain templates the content names

    ContentResolver resolver;
    resolver.sprite = [this](const std::string& n, std::string&) { return &Named(sprites_, n); };
    resolver.clip = [this](const std::string& n, std::string&) { return &Named(clips_, n); };
    resolver.plantilla = [](const std::string& n) { return TemplateRegistry::Find(n); };
    LoadResult loaded = LoadContent(
        std::string(RESORTERA_SOURCE_DIR) + "/tests/fixtures/content/small/data", resolver);
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    GameContent& content = *loaded.content;
    auto four = std::make_unique<NivelesSo>(*content.container.niveles[1]);
    four->ultimoNivel = false;
    four->posicionesEnemigos.clear();
    for (int i = 0; i < 4; ++i)
      four->posicionesEnemigos.push_back(
          {{4.0f + 2.5f * static_cast<float>(i), -4.4f, 0}, 0, true});
    content.container.niveles.push_back(four.get());
    content.nivelesStore.push_back(std::move(four));
    auto again = std::make_unique<NivelesSo>(*content.container.niveles[0]);
    again->ultimoNivel = true;
    content.container.niveles.push_back(again.get());
    content.nivelesStore.push_back(std::move(again));
    content_ = loaded.content.get();
    Content::Install(std::move(loaded.content));
  }

  void TearDown() override {
    Time::timeScale = 1;
    EngineTest::TearDown();
    Content::Install(nullptr);
    SceneManager::Clear();
    TemplateRegistry::Clear();
    LevelManager::nivel = 1;
    Ads::ResetProgressState();
    Application::SetPersistentDataPath(savedDataPath_);
    PlayerPrefs::Reload();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // Opens the gameplay scene on a level and runs its first frame (Start).
  CanvasGameManager& Open(int nivel) {
    LevelManager::nivel = nivel;
    SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
    Step(1);
    EXPECT_NE(CanvasGameManager::gm, nullptr);
    gm_ = CanvasGameManager::gm;
    return *gm_;
  }
  // Opens the level and waits until its pieces stand and the character bar is in (3.5 s).
  CanvasGameManager& OpenAndSettle(int nivel) {
    CanvasGameManager& gm = Open(nivel);
    StepSeconds(3.5f);
    return gm;
  }

  const NivelesSo& Level(int n) const { return *content_->container.niveles[n - 1]; }
  const AudiosSo& Config() const { return content_->config; }

  // The live enemies (children of the enemies container).
  std::vector<Enemy*> Enemies() const {
    std::vector<Enemy*> out;
    Transform* container = gm_->enemigos;
    for (int i = 0; i < container->childCount(); ++i)
      if (Enemy* e = container->GetChild(i)->gameObject().GetComponent<Enemy>()) out.push_back(e);
    return out;
  }
  void KillAllEnemies() {
    for (Enemy* e : Enemies()) e->Enemigo();
  }

  // The button on the first active scene object named `name`, or nullptr.
  static Button* ButtonNamed(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name << " is not shown";
    return go ? go->GetComponent<Button>() : nullptr;
  }
  // Clicks the pause button, then `control` of the pause panel ("Seguir", "Reiniciar" or
  // "Salir").
  static void FromThePause(const std::string& control) {
    ClickOn(ButtonNamed("Boton pausa"));
    ClickOn(ButtonNamed(control));
  }
  // Wins as the last enemy dies and opens the result screen with Continue once it is in.
  void WinAndContinue() {
    KillAllEnemies();
    StepSeconds(1.6f);
    ClickOn(gm_->botonActivables[2]);
  }

  // Launches the character in the slingshot as a player does, through the pointer routing: a
  // press on it, a pull forward and up over three frames and a release, so the shot flies
  // back, away from the pieces. The launch itself (spawn, the band, the button, the loss
  // check) is the character's own.
  void Launch() {
    ASSERT_GE(gm_->spawn, 1) << "no character left to launch";
    const int before = gm_->spawn;
    Ball* ball = gm_->CurrentProjectile()->GetComponent<Ball>();
    ASSERT_TRUE(ball->isPickable) << "no character sits in the slingshot";
    const Vector2 anchor = ball->anchorPos, end = anchor + Vector2{2.4f, 0.8f};
    const auto pixel = [](Vector2 world) {
      return Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
    };
    Input::Press(pixel(anchor));
    Step(1);
    for (int i = 0; i < 3; ++i) {
      Input::MoveTo(pixel(end));
      Step(1);
    }
    Input::Release(pixel(end));
    Step(1);
    ASSERT_EQ(gm_->spawn, before - 1) << "the release did not launch";
  }
  // Waits for the character bar to come in (after a launch it comes back 1.65 s later).
  void WaitForTheBar() {
    for (int i = 0; i < 240 && std::abs(gm_->hudPersonajes->anchoredPosition.y - 107.5f) > 1e-3f;
         ++i)
      Step(1);
  }
  // Taps character button `tipo` (1..4) of the bar through the pointer routing.
  void PressCharacter(int tipo) { ClickOn(gm_->botonesPersonajes[static_cast<size_t>(tipo - 1)]); }
  // Taps power-up button `tipo` (1..5) of the bar through the pointer routing.
  void PressPowerUp(int tipo) { ClickOn(gm_->botonesHabilidades[static_cast<size_t>(tipo - 1)]); }
  // Waits for the character bar, taps character button `tipo` and launches that character.
  void LoadAndLaunch(int tipo) {
    WaitForTheBar();
    PressCharacter(tipo);
    Launch();
  }

  // The progress record in the save file now.
  DatosAGuardar Saved() const {
    SaveLoadResult r = LoadSaveFile(dataDir_ + "/12122.yin");
    EXPECT_EQ(r.status, SaveLoadStatus::kLoaded) << r.error;
    return r.datos;
  }
  bool SaveFileExists() const { return std::filesystem::exists(dataDir_ + "/12122.yin"); }

  GameContent* content_ = nullptr;  // owned by Content once installed
  CanvasGameManager* gm_ = nullptr;
  std::string dataDir_;

 private:
  template <class T>
  static const T& Named(std::map<std::string, std::unique_ptr<T>>& store, const std::string& n) {
    auto& slot = store[n];
    if (!slot) {
      slot = std::make_unique<T>();
      slot->name = n;
    }
    return *slot;
  }
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::string savedDataPath_;
};

}  // namespace level_play_test
