// A press on the loaded character that never drags it (a tap on the character, or on a widget
// that lies over it, such as the shop's buttons) must not launch it: the speed and direction a
// launch uses are those of the last drag, which may be an earlier grab's.
#include <gmock/gmock.h>

#include "platform/render/camera.h"
#include "slingshot/ball.h"
#include "tests/play_aids/scripted_fixture.h"
#include "tests/scripted_play/screen_pointer.h"

namespace {
using play_aids_test::ScriptedPlayTest;
using ::testing::IsEmpty;

using TapWithoutDrag = ScriptedPlayTest;

TEST_F(TapWithoutDrag, LeavesTheCharacterInTheSlingshot) {
  ASSERT_TRUE(game.Start({.level = 1, .seed = 8}));
  // A full-power shot leaves its speed on the first character object...
  Run(game.Shoot(1, {-2.4f, -0.8f}));
  ASSERT_TRUE(game.player().lastShot().launched);
  const Ball& ball = *Gm().pelotas[3]->GetComponent<Ball>();
  ASSERT_GT(ball.force, 20);
  // ...which the next attempt loads again.
  game.StepSeconds(1);  // the HUD, pause button and all, has slid down into view
  Run(game.Click("Boton pausa"));
  Run(game.Click("Pausa/Reiniciar"));
  game.StepSeconds(3);
  Run(game.Click("Boton personaje 1"));
  ASSERT_TRUE(ball.isPickable);
  const Vector2 at =
      Camera::main()->WorldToScreenPoint(Gm().pelotas[3]->transform().position()).xy();
  QueueScreenTap(game, at);
  game.Step(30);
  EXPECT_EQ(game.Status().charactersLeft, 4);
  EXPECT_TRUE(Gm().pelotas[3]->activeSelf());
  EXPECT_TRUE(ball.isPickable) << "back in the slingshot, ready to aim";
  // A real pull still shoots.
  Run(game.Shoot(1, {-2.4f, -0.8f}));
  EXPECT_TRUE(game.player().lastShot().launched);
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

}  // namespace
