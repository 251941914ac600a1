// The game's own scenes on the shipped content: the run opens the menu at build index 0, a
// player taps from the title to level 1 of world 1, leaves it for the menu again, and the
// services singleton is the same one throughout.
#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "level_play/canvas_game_manager.h"
#include "menu/relacion_aspecto.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/assets.h"
#include "platform/render/sprites.h"
#include "platform/scene/template.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/scene_registry.h"
#include "services/preference_keys.h"
#include "tests/menu/menu_test_support.h"

namespace {

class ShippedMenu : public menu_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    SceneManager::Clear();
    Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
    Sprites::Clear();
    RegisterGameScenes();
    ASSERT_TRUE(LoadGameContent());
  }
  void TearDown() override {
    MenuTest::TearDown();
    TemplateRegistry::Clear();
  }
};

TEST_F(ShippedMenu, APlayerStartsLevelOneFromTheMenuAndComesBack) {
  SceneManager::LoadSceneNow(0);  // what a run without --level opens
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
  Step(1);
  LevelManager* lm = Menu();
  ASSERT_NE(lm, nullptr) << "the controller's object is tagged Menu";
  Ads* services = Ads::instance;
  ASSERT_NE(services, nullptr);
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->GetComponent<RelacionAspecto>()->activarMenu);

  StepSeconds(0.6f);
  Tap("Boton principal");
  Tap("Mundo 1");
  Tap("Nivel 1");
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
  EXPECT_EQ(LevelManager::nivel, 1);
  Step(1);
  ASSERT_NE(CanvasGameManager::gm, nullptr);
  EXPECT_EQ(AuthoringErrorCount(), 0);

  CanvasGameManager::gm->Salir();
  Step(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
  EXPECT_EQ(LevelManager::nivel, 0);
  EXPECT_EQ(Ads::instance, services);
  EXPECT_EQ(Application::targetFrameRate, 300);
  ASSERT_NE(Menu(), nullptr);
}

TEST_F(ShippedMenu, TheLevelClickIsHeardAcrossTheSceneChangeWhileTheMenuMusicFadesOut) {
  const AudioClip* menuMusic = AudioClips::Get("music/menu");
  const AudioClip* playMusic = AudioClips::Get("music/play");
  const AudioClip* click = Content::Get()->config.audios[0];
  SceneManager::LoadSceneNow(0);
  StepSeconds(1.0f);
  const float menuVolume = Audio::PlayingVolume(menuMusic);
  ASSERT_GT(menuVolume, 0.0f);
  Tap("Boton principal");
  Tap("Mundo 1");
  Tap("Nivel 1");
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Gameplay");

  // The click started in the frame that changed the scene, and plays on.
  EXPECT_EQ(Audio::PlayingCount(click), 1);
  Step(2);
  EXPECT_EQ(Audio::PlayingCount(click), 1);
  // The menu music falls away over the fade instead of stopping in one sample...
  StepSeconds(0.15f);
  const float fading = Audio::PlayingVolume(menuMusic);
  EXPECT_GT(fading, 0.2f * menuVolume);
  EXPECT_LT(fading, 0.8f * menuVolume);
  // ...while the level's music rises from silence.
  const float rising = Audio::PlayingVolume(playMusic);
  EXPECT_GT(rising, 0.0f);
  StepSeconds(Audio::kSceneFadeOutSeconds);
  EXPECT_EQ(Audio::PlayingCount(menuMusic), 0);
  EXPECT_EQ(Audio::PlayingCount(click), 0);
  StepSeconds(Audio::kSceneFadeInSeconds);
  EXPECT_GT(Audio::PlayingVolume(playMusic), rising * 1.5f);
  ASSERT_NE(CanvasGameManager::gm, nullptr);
  EXPECT_NEAR(Audio::PlayingVolume(playMusic), CanvasGameManager::gm->musicFondo->EffectiveVolume(),
              1e-4f);
}

// Worlds open on stars: with three stars on every level of worlds 1 to 8 (1008 stars, far over
// world 9's 560) the ninth world card takes a tap, and its first level, level 337, plays: its
// pieces fly in and stand and the character bar comes in.
TEST_F(ShippedMenu, ThreeStarsOnWorldsOneToEightOpenWorldNineAndItsFirstLevelPlays) {
  const AudiosSo& config = Content::Get()->config;
  for (int level = 1; level <= 8 * LevelManager::kNivelesPorMundo; ++level)
    PlayerPrefs::SetInt(BestScoreKey(config.nivelString, level, config.scoreString), 50000);
  SceneManager::LoadSceneNow(0);
  Step(1);
  LevelManager* lm = Menu();
  ASSERT_NE(lm, nullptr);
  StepSeconds(0.6f);  // the worlds open half a second after the menu starts
  EXPECT_EQ(lm->cantidadStars[7]->text, "126/126");
  EXPECT_EQ(lm->cantidadStars[8]->text, "0/126");
  EXPECT_TRUE(lm->blockButton[8]->interactable()) << "world 9 is open";

  Tap("Boton principal");
  Tap("Mundo 9");
  Tap("Nivel 1");
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
  EXPECT_EQ(LevelManager::nivel, 8 * LevelManager::kNivelesPorMundo + 1);
  StepSeconds(4.0f);
  CanvasGameManager* gm = CanvasGameManager::gm;
  ASSERT_NE(gm, nullptr);
  const NivelesSo& nivel = *gm->NivelActual();
  EXPECT_EQ(nivel.numeroDeSuelo, 9) << "world 9's own background and ground";
  EXPECT_EQ(gm->enemigos->childCount(), static_cast<int>(nivel.posicionesEnemigos.size()))
      << "every enemy stands";
  EXPECT_EQ(gm->spawn, 4) << "nothing launched yet";
  EXPECT_TRUE(gm->botonesPersonajes[0]->interactable()) << "the first character can be picked";
  EXPECT_EQ(AuthoringErrorCount(), 0);
}

}  // namespace
