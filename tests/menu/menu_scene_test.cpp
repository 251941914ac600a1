// The game's own scenes on the shipped content: the run opens the menu at build index 0, a
// player taps from the title to level 1 of world 1, leaves it for the menu again, and the
// services singleton is the same one throughout.
#include <gtest/gtest.h>

#include "content/content_loader.h"
#include "level_play/canvas_game_manager.h"
#include "menu/relacion_aspecto.h"
#include "platform/core/assets.h"
#include "platform/render/sprites.h"
#include "platform/scene/template.h"
#include "scenes/scene_registry.h"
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

}  // namespace
