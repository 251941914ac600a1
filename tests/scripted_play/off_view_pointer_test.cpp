// Pointer input outside the view reaches nothing: after a loss, the next-level button waits
// just past the screen's right edge, and a press there (a mouse beyond the window, a finger in
// a letterbox bar) must not open level 2 from a lost level 1. Played through the script
// player, as a finger would press.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scripted_play/object_lookup.h"
#include "scripted_play/scripted_game.h"
#include "tests/run_binary.h"
#include "tests/scripted_play/screen_pointer.h"
#include "tests/scripted_play/shipped_game_test.h"

namespace {

using ::testing::IsEmpty;

class OffViewPointer : public ShippedGameTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(PrepareShippedGame("off_view_data")); }

  // Level 1 lost: every character shot away, the lose panel up (as tests/scripts/level1_loss).
  void LoseLevelOne(int width, int height) {
    ASSERT_TRUE(game.Start({.level = 1, .width = width, .height = height}));
    Script loss;
    std::string error;
    ASSERT_TRUE(LoadScriptFile(
        std::string(RESORTERA_SOURCE_DIR) + "/tests/scripts/level1_loss.json", loss, error))
        << error;
    int last = -1;
    for (ScriptEvent& e : loss.events) last = game.Append(std::move(e));
    ASSERT_TRUE(game.StepUntilDone(last, 60 * 40));
    ASSERT_TRUE(Lost());
  }
  static bool Lost() {
    const CanvasGameManager* gm = CanvasGameManager::gm;
    return gm && gm->perdiste && gm->perdiste->activeSelf() && LevelManager::nivel == 1 &&
           Time::timeScale == 0.99f;
  }
  // A tap in view pixels: press, and release on the next frame.
  void Tap(Vector2 at) {
    QueueScreenTap(game, at);
    game.StepSeconds(2);  // a next level would have begun by now
  }
  static Vector2 CentreOf(const std::string& name) {
    UI::Layout();
    const auto found = FindObjectsByPath(name);
    return found.size() == 1 ? found.front()->GetComponent<RectTransform>()->screenRect().center()
                             : Vector2{-1, -1};
  }
};

TEST_F(OffViewPointer, PressesPastTheScreenEdgeReachNoButtonAfterALoss) {
  LoseLevelOne(1280, 720);
  const Vector2 next = CentreOf("Boton siguiente nivel");
  // Where the issue found it: just past the right edge, pressable before.
  ASSERT_GE(next.x, 1280.0f);
  ASSERT_NEAR(next.x, 1400, 1);
  ASSERT_NEAR(next.y, 83, 1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vector2 taps[] = {next,      {1280, next.y}, {next.x, 83}, {-1, 300},
                          {640, -1}, {640, 720},     {nan, nan}};
  for (Vector2 at : taps) {
    SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
    Tap(at);
    EXPECT_TRUE(Lost()) << "level " << LevelManager::nivel;
  }
  // By name the script player taps the same place, with the same result.
  ASSERT_TRUE(game.StepUntilDone(game.Click("Boton siguiente nivel")));
  game.StepSeconds(2);
  EXPECT_TRUE(Lost()) << "level " << LevelManager::nivel;
  EXPECT_THAT(game.player().problems(), IsEmpty());

  // The lose panel's own restart, on screen, still takes a tap.
  const Vector2 restart = CentreOf("Boton reiniciar");
  ASSERT_TRUE(Screen::Contains(restart));
  Tap(restart);
  EXPECT_FALSE(Lost());
  EXPECT_EQ(LevelManager::nivel, 1);
}

TEST_F(OffViewPointer, ALetterboxedLossKeepsItsHiddenButtonsOutOfReach) {
  // 4:3 is narrower than the play view's 16:10: bars above and below it, where the widgets
  // answer too. The HUD slid up past the window's top on the loss, and next level waits past
  // its right edge: neither can be pressed, nor can the bars below them.
  LoseLevelOne(1024, 768);
  ASSERT_LT(Screen::viewHeight, Screen::height);
  const Vector2 pause = CentreOf("Boton pausa");
  ASSERT_GE(pause.y, static_cast<float>(Screen::height));
  const Vector2 next = CentreOf("Boton siguiente nivel");
  ASSERT_GE(next.x, static_cast<float>(Screen::width));
  const float topBar = static_cast<float>(Screen::height) - 1;
  for (Vector2 at : {pause, Vector2{pause.x, topBar}, next, Vector2{1023, next.y},
                     Vector2{512, -10}, Vector2{1030, 80}}) {
    SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
    Tap(at);
    EXPECT_TRUE(Lost()) << "level " << LevelManager::nivel;
  }
  // The lose panel's restart, in the bar below the view, takes the tap.
  const Vector2 restart = CentreOf("Boton reiniciar");
  ASSERT_FALSE(Screen::InView(restart));
  ASSERT_TRUE(Screen::Contains(restart));
  Tap(restart);
  EXPECT_FALSE(Lost());
}

}  // namespace
