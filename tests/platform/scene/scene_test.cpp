// Scenes: deferred loads that keep survivors and drop everything else.
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/engine_fixture.h"

namespace {
// Drives scene loading through the engine fixture. SetUp empties the static scene list, then
// registers two scenes whose builders each create one named object. Registration order gives the
// indices, Menu 0 and Level 1, so tests can load by number or by name. LoadSceneNow sets up the
// starting scene, while LoadScene needs a Step after it before the switch shows.
class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::Clear();
    SceneManager::Register("Menu", [] { GameObject::Create("menu-object"); });
    SceneManager::Register("Level", [] { GameObject::Create("level-object"); });
  }
  void TearDown() override {
    EngineTest::TearDown();
    SceneManager::Clear();
  }
};

TEST_F(SceneTest, LoadAtEndOfFrameKeepsSurvivorsAndDropsTheRest) {
  SceneManager::LoadSceneNow(0);
  GameObject* survivor = GameObject::Create("services");
  GameObject* survivorChild = GameObject::Create("services-child");
  survivorChild->transform().SetParent(&survivor->transform());
  GameObject::DontDestroyOnLoad(survivor);
  // A handle, because the load destroys this object and a raw pointer could not be asked about it
  // afterwards.
  ObjectHandle menuObject = GameObject::Find("menu-object")->handle();
  ASSERT_TRUE(menuObject.IsAlive());

  SceneManager::LoadScene("Level");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
  EXPECT_TRUE(menuObject.IsAlive());  // not before the end of the frame
  Step(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_FALSE(menuObject.IsAlive());
  EXPECT_TRUE(survivor->handle().IsAlive());
  EXPECT_TRUE(survivorChild->handle().IsAlive());
  EXPECT_NE(GameObject::Find("level-object"), nullptr);
  // services, services-child and level-object; 4 would mean menu-object was left behind.
  EXPECT_EQ(World::Get().objectCount(), 3u);
}

TEST_F(SceneTest, UnknownScenesAreIgnored) {
  SceneManager::LoadSceneNow(1);
  SceneManager::LoadScene("Nowhere");
  SceneManager::LoadScene(7);
  SceneManager::LoadScene(-1);
  Step(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
  EXPECT_NE(GameObject::Find("level-object"), nullptr);
  EXPECT_EQ(SceneManager::IndexOf("Menu"), 0);
  EXPECT_EQ(SceneManager::IndexOf("Nowhere"), -1);
}
}  // namespace
