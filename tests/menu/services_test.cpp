// The services singleton and the rewarded video: one surviving object across scene loads,
// progress loaded at every creation, frame pacing, and a watched video worth 50 coins once,
// shown through the overlay with its countdown and close control.
#include <gtest/gtest.h>

#include <climits>

#include "platform/ads/ads_service.h"
#include "platform/ads/local_ad_service.h"
#include "platform/core/application.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"
#include "scenes/reward_overlay.h"
#include "services/save_file.h"
#include "tests/menu/menu_test_support.h"

namespace {
using menu_test::MenuTest;

class Services : public MenuTest {
 protected:
  void TearDown() override {
    Local().SetLoadDelay(0);  // the local service lives for the whole test program
    MenuTest::TearDown();
  }
  static LocalAdService& Local() {
    LocalAdService* local = RewardOverlay::Service();
    EXPECT_NE(local, nullptr) << "the game runs on the local advertising service";
    return *local;
  }
  static int AdsObjects() {
    int n = 0;
    for (const auto& o : World::Get().objects())
      if (!o->IsDestroyed() && o->GetComponent<Ads>()) ++n;
    return n;
  }
  // Leaves for the gameplay scene and comes back, as a level exit does.
  void RoundTripToALevel() {
    SceneManager::LoadScene("Gameplay");
    Step(1);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
    Application::targetFrameRate = 999;  // what the gameplay scene sets
    SceneManager::LoadScene("Menu");
    Step(2);  // the copy that came with the menu is gone after its first frame
  }
  int SavedCoins() const {
    const SaveLoadResult saved = LoadSaveFile(dir_ + "/12122.yin");
    EXPECT_EQ(saved.status, SaveLoadStatus::kLoaded) << saved.error;
    return saved.datos.coins;
  }
  // Watches a loaded video to its end.
  static void Watch() {
    LevelManager* lm = Menu();
    ASSERT_NE(lm, nullptr);
    lm->BotonReward();
    ASSERT_TRUE(Local().IsShowing());
    StepSeconds(LocalAdService::kShowSeconds + 0.2f);
  }
};

TEST_F(Services, OneSingletonSurvivesEveryReturnToTheMenu) {
  OpenMenu();
  Ads* first = Ads::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().survivesSceneLoad());
  EXPECT_EQ(Local().appId(), "app-prueba");
  EXPECT_EQ(Application::targetFrameRate, 300);
  EXPECT_EQ(QualitySettings::vSyncCount, 0);
  const std::string savePath = dir_ + "/12122.yin";
  EXPECT_EQ(LogCount(savePath), 1) << "progress loaded at the creation";

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    RoundTripToALevel();
    EXPECT_EQ(Ads::instance, first);
    EXPECT_EQ(AdsObjects(), 1);
    EXPECT_EQ(Application::targetFrameRate, 300);
    EXPECT_EQ(LogCount(savePath), i + 2) << "every copy loads the progress before it goes";
    EXPECT_EQ(Local().OnRewarded.handlerCount(), 1);
    EXPECT_EQ(Local().OnClosed.handlerCount(), 1);
  }
}

TEST_F(Services, EveryCreationLoadsTheSavedProgress) {
  Ads::coins = 70;
  Ads::cantidad = {1, 2, 3, 4, 5};
  Ads::Guardar();
  Ads::ResetProgressState();
  OpenMenu();
  EXPECT_EQ(Ads::coins, 70);
  EXPECT_EQ(Ads::cantidad[4], 5);
  EXPECT_EQ(Menu()->coinsText->text, "70");
}

TEST_F(Services, AWatchedVideoAddsFiftyCoinsOnceUpdatesTheLabelAndSaves) {
  Ads::coins = 7;
  LevelManager& lm = OpenMenu();
  ASSERT_TRUE(Local().IsLoaded()) << "the singleton asks for a video when it starts";
  Watch();
  EXPECT_EQ(Ads::coins, 57);
  EXPECT_EQ(lm.coinsText->text, "57");
  EXPECT_EQ(SavedCoins(), 57);
  EXPECT_TRUE(Local().IsLoaded()) << "the next video is asked for on close";
  StepSeconds(6);
  EXPECT_EQ(Ads::coins, 57) << "one video, one reward";
}

TEST_F(Services, AfterSeveralReturnsFromLevelsOneVideoStillAddsFifty) {
  OpenMenu();
  for (int i = 0; i < 3; ++i) RoundTripToALevel();
  ASSERT_TRUE(Local().IsLoaded());
  Watch();
  EXPECT_EQ(Ads::coins, 50);
  EXPECT_EQ(Menu()->coinsText->text, "50");
}

TEST_F(Services, TheRewardButtonDoesNothingBeforeAVideoHasLoaded) {
  Local().SetLoadDelay(3);
  OpenMenu();
  Tap("Boton video");
  EXPECT_FALSE(Local().IsShowing());
  StepSeconds(3);
  Tap("Boton video");
  EXPECT_TRUE(Local().IsShowing());
}

TEST_F(Services, TheOverlayCountsDownAndItsCloseControlEndsTheVideoWithoutCoins) {
  LevelManager& lm = OpenMenu();
  GameObject* overlay = FindBelow("Canvas anuncio");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(FindBelow("Anuncio"), nullptr) << "hidden while no video shows";
  Tap("Boton video");
  Step(1);
  GameObject* panel = FindBelow("Anuncio");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(FindBelow("Cuenta atras", panel)->GetComponent<Text>()->text, "5");
  StepSeconds(2);
  EXPECT_EQ(FindBelow("Cuenta atras", panel)->GetComponent<Text>()->text, "3");
  Tap("Boton principal");  // covered by the overlay: no click gets through
  EXPECT_NE(FindBelow("Principal"), nullptr);
  Tap(*FindBelow("Cerrar", panel));
  Step(1);
  EXPECT_FALSE(Local().IsShowing());
  EXPECT_EQ(FindBelow("Anuncio"), nullptr);
  EXPECT_EQ(Ads::coins, 0);
  EXPECT_EQ(lm.coinsText->text, "0");
  EXPECT_TRUE(Local().IsLoaded()) << "closing early also asks for the next video";
}

TEST_F(Services, ARewardWithoutTheMenuStillCountsAndIsSaved) {
  OpenMenu();
  SceneManager::LoadScene("Gameplay");
  Step(1);
  ASSERT_NE(Ads::instance, nullptr);
  Ads::instance->HandleRewardBasedVideoRewarded(Local(), AdReward{});
  EXPECT_EQ(Ads::coins, 50);
  EXPECT_EQ(SavedCoins(), 50);
}

TEST_F(Services, ARewardNeverWrapsTheCoinCountAround) {
  OpenMenu();
  Ads::coins = INT32_MAX - 20;  // a save file can hold any count
  Ads::instance->HandleRewardBasedVideoRewarded(Local(), AdReward{});
  EXPECT_EQ(Ads::coins, INT32_MAX);
}
}  // namespace
