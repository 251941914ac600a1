// The back keys (Esc, a phone's back key) do what the screen's own back, close or pause
// button does, and only while that button would take a click.
#include <gtest/gtest.h>

#include "level_play/canvas_game_manager.h"
#include "platform/ads/local_ad_service.h"
#include "platform/core/application.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "scenes/reward_overlay.h"
#include "services/ads.h"
#include "tests/canvas_cover.h"
#include "tests/screens/game_fixture.h"
#include "tools/screen_tour/screen_tour.h"

namespace {
using screen_tour::FindActive;
using screen_tour::Stop;

class BackKeyTest : public GameTest {
 protected:
  void TearDown() override {
    Application::ResetQuit();
    GameTest::TearDown();
  }
  // The key goes down and up again, a frame each.
  static void Press(Key key) {
    Input::FeedKey(key, true);
    screen_tour::RunSeconds(1.0f / 60);
    Input::FeedKey(key, false);
    screen_tour::RunSeconds(0.3f);
  }
  static bool Shown(const char* name) { return FindActive(name) != nullptr; }
};

TEST_F(BackKeyTest, InTheMenuGoesBackOnePageAndAsksBeforeQuitting) {
  for (Key key : {Key::kEscape, Key::kBack}) {
    SCOPED_TRACE(key == Key::kEscape ? "Esc" : "back");
    Visit(Stop::kNiveles);
    Press(key);
    EXPECT_TRUE(Shown("Mundos"));
    Press(key);
    EXPECT_TRUE(Shown("Principal"));
    Press(key);  // the title page asks first
    EXPECT_TRUE(Shown("Pregunta salir"));
    EXPECT_FALSE(Application::IsQuitting());
    Press(key);  // and the key again says no
    EXPECT_FALSE(Shown("Pregunta salir"));
    EXPECT_TRUE(Shown("Principal"));
    EXPECT_FALSE(Application::IsQuitting());
  }
  Tap("Boton musica y sonido");
  ASSERT_TRUE(Shown("Ajustes"));
  Press(Key::kEscape);
  EXPECT_TRUE(Shown("Principal"));
  // Yes quits, through the quit handler.
  Tap("Boton salir");
  Tap("Si");
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(BackKeyTest, OverTheRewardVideoClosesItWithoutTheReward) {
  Visit(Stop::kAnuncio);
  const int coins = Ads::coins;
  ASSERT_TRUE(RewardOverlay::Service()->IsShowing());
  Press(Key::kEscape);
  EXPECT_FALSE(RewardOverlay::Service()->IsShowing());
  EXPECT_EQ(Ads::coins, coins);
  EXPECT_TRUE(Shown("Principal")) << "the page below stays: one key, one step back";
}

TEST_F(BackKeyTest, InALevelOpensAndClosesThePauseAndClosesTheShop) {
  Visit(Stop::kJuego);
  Press(Key::kEscape);
  EXPECT_TRUE(Shown("Pausa"));
  EXPECT_EQ(Time::timeScale, 0.0f);
  Press(Key::kBack);
  EXPECT_FALSE(Shown("Pausa"));
  EXPECT_EQ(Time::timeScale, 1.0f);

  Visit(Stop::kTienda);
  Press(Key::kEscape);
  EXPECT_FALSE(Shown("Tienda"));
  EXPECT_FALSE(Shown("Pausa")) << "closing the shop is all one key does";
}

TEST_F(BackKeyTest, DoesNothingWhileNoButtonWouldTakeTheClick) {
  // The level opening: the HUD with the pause button has not slid in yet.
  ASSERT_TRUE(OpenGameplayLevel(1));
  screen_tour::RunSeconds(1);
  Press(Key::kEscape);
  EXPECT_FALSE(Shown("Pausa"));
  EXPECT_EQ(Time::timeScale, 1.0f);
  // The lose panel offers no pause: the HUD has gone off screen.
  Visit(Stop::kPerdiste);
  const float lock = Time::timeScale;
  Press(Key::kEscape);
  EXPECT_FALSE(Shown("Pausa"));
  EXPECT_EQ(Time::timeScale, lock);
}

// A button that is shown and usable but lies under another widget takes no click there, so
// the key does not press it either; with the cover gone the key works again.
TEST_F(BackKeyTest, DoesNothingWhileItsButtonLiesUnderAPanel) {
  Visit(Stop::kJuego);
  GameObject* cover = CoverCanvas("Panel encima");
  for (Key key : {Key::kEscape, Key::kBack}) {
    Press(key);
    EXPECT_FALSE(Shown("Pausa"));
    EXPECT_EQ(Time::timeScale, 1.0f);
  }
  cover->SetActive(false);
  Press(Key::kBack);
  EXPECT_TRUE(Shown("Pausa"));
  EXPECT_EQ(Time::timeScale, 0.0f);
}

}  // namespace
