// The first-shot hint as a new player meets it: a hand taps the first character button when
// nothing is loaded 3 s after the level becomes playable, then shows the drag; following it
// alone makes a first shot, after which it never comes back. It hides while the game is paused
// or the shop is open, and it takes no tap or drag meant for what lies under it.
#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "level_play/first_shot_hint.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "play_shared/hud_layout.h"
#include "services/preference_keys.h"
#include "tests/play_aids/scripted_fixture.h"
#include "tests/scripted_play/screen_pointer.h"

namespace {
using play_aids_test::ScriptedPlayTest;
using ::testing::IsEmpty;
using HintStep = FirstShotHint::Step;

class FirstShotHintTest : public ScriptedPlayTest {
 protected:
  static FirstShotHint& Hint() {
    return *GameObject::Find("Mano pista")->GetComponent<FirstShotHint>();
  }
  static HintStep Shown() { return Hint().step(); }
  static bool Drawn() { return Hint().handImage->enabled(); }
  // Where the fingertip points, in screen pixels.
  static Vector2 Fingertip() {
    UI::Layout();
    return Hint().hand->screenPivot();
  }
  static bool Pressing() { return Hint().hand->transform().localScale().x < 1; }

  // Steps until the hand shows `step` or `seconds` pass; the seconds waited, or nullopt.
  std::optional<double> WaitFor(HintStep step, double seconds) {
    for (int i = 0; i <= seconds * 60; ++i) {
      if (Shown() == step) return i / 60.0;
      game.Step();
    }
    return std::nullopt;
  }
  // The attempt is open and playable: the character bar has just arrived.
  void Open(int level = 1) {
    ASSERT_TRUE(game.Start({.level = level, .seed = 3}));
    game.StepSeconds(2);
    for (int i = 0; i < 120 && std::fabs(Gm().hudPersonajes->anchoredPosition.y -
                                         hud_layout::kBarShownY) > 0.5f;
         ++i)
      game.Step();
  }
};

TEST_F(FirstShotHintTest, ANewPlayerFollowingOnlyTheHandMakesAFirstShot) {
  Open();
  // Nothing loaded: 3 s later the hand taps the first character button.
  const auto tapAfter = WaitFor(HintStep::kTap, 5);
  ASSERT_TRUE(tapAfter);
  EXPECT_NEAR(*tapAfter, 3, 0.1);
  EXPECT_TRUE(Drawn());
  for (int i = 0; i < 90 && !Pressing(); ++i) game.Step();
  ASSERT_TRUE(Pressing());
  const Vector2 tap = Fingertip();
  Run(QueueScreenTap(game, tap));
  game.Step();
  ASSERT_TRUE(Gm().pelotas[3]->activeSelf()) << "the tap where the hand pressed loads";
  EXPECT_EQ(Shown(), HintStep::kNone);

  // Loaded and left alone: 3 s later the hand shows the drag, pressing on the character and
  // pulling back. The player presses where it pressed and pulls to where it pulled.
  const auto dragAfter = WaitFor(HintStep::kDrag, 5);
  ASSERT_TRUE(dragAfter);
  EXPECT_NEAR(*dragAfter, 3, 0.1);
  for (int i = 0; i < 150 && !Pressing(); ++i) game.Step();
  const Vector2 from = Fingertip();
  Vector2 to = from;
  for (int i = 0; i < 120 && Pressing(); ++i) {
    game.Step();
    if (Vector2::Distance(Fingertip(), from) > Vector2::Distance(to, from)) to = Fingertip();
  }
  ASSERT_GT(Vector2::Distance(from, to), 40) << "the hand pulls a good way back";
  QueueScreenPointer(game, ScriptEventKind::kPress, from, 0);
  for (int k = 1; k <= 8; ++k)
    QueueScreenPointer(game, ScriptEventKind::kMove,
                       from + (to - from) * (static_cast<float>(k) / 8.0f), k);
  Run(QueueScreenPointer(game, ScriptEventKind::kRelease, to, 10));
  game.Step();
  EXPECT_EQ(game.Status().charactersLeft, 3) << "the pull the hand showed launches";
  EXPECT_GT(Gm().pelotas[3]->GetComponent<Rigidbody2D>()->velocity().x, 15);

  // The first launch ends the hint for good: in this attempt, after a restart, in a new run.
  game.Step();
  EXPECT_EQ(PlayerPrefs::GetInt(kFirstShotHintKey), 1);
  EXPECT_FALSE(Hint().enabled());
  Run(game.Click("Boton pausa"));
  Run(game.Click("Pausa/Reiniciar"));
  game.StepSeconds(3);
  EXPECT_FALSE(WaitFor(HintStep::kTap, 8));
  Open();
  EXPECT_FALSE(WaitFor(HintStep::kTap, 8));
  EXPECT_FALSE(Drawn());
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

TEST_F(FirstShotHintTest, ItLetsTheTapsAndDragsUnderItThrough) {
  Open();
  ASSERT_TRUE(WaitFor(HintStep::kTap, 5));
  // The hand lies over the first character button; a tap on the button still loads it.
  UI::Layout();
  const Rect hand = Hint().hand->screenRect();
  const Rect button =
      Gm().botonesPersonajes[0]->gameObject().GetComponent<RectTransform>()->screenRect();
  ASSERT_TRUE(hand.Contains(button.center()));
  Run(game.Click("Boton personaje 1"));
  EXPECT_TRUE(Gm().pelotas[3]->activeSelf());
  // During the drag hint the hand lies over the character; a shot still takes it.
  ASSERT_TRUE(WaitFor(HintStep::kDrag, 5));
  Run(game.Shoot(1, {-2.4f, -0.8f}));
  EXPECT_TRUE(game.player().lastShot().launched);
}

TEST_F(FirstShotHintTest, ItWaitsForAStillMomentAndHidesWhileTheGameIsPausedOrTheShopIsOpen) {
  Open();
  game.StepSeconds(2);
  // Paused before the hand showed, and for longer than the wait: nothing shows.
  Run(game.Click("Boton pausa"));
  EXPECT_FALSE(WaitFor(HintStep::kTap, 6));
  Run(game.Click("Seguir"));
  // Back in play the wait starts again.
  const auto after = WaitFor(HintStep::kTap, 5);
  ASSERT_TRUE(after);
  EXPECT_NEAR(*after, 3, 0.1);
  // Shown, then paused: it goes at once and stays away.
  Run(game.Click("Boton pausa"));
  EXPECT_EQ(Shown(), HintStep::kNone);
  EXPECT_FALSE(Drawn());
  EXPECT_FALSE(WaitFor(HintStep::kTap, 4));
  Run(game.Click("Seguir"));

  // The shop is opened once a character is loaded: no drag hint while it is open.
  Run(game.Click("Boton personaje 2"));
  Run(game.Click("Boton tienda"));
  EXPECT_FALSE(WaitFor(HintStep::kDrag, 5));
  Run(game.Click("Tienda/Cerrar"));
  EXPECT_TRUE(WaitFor(HintStep::kDrag, 3.2));
  // A weak pull is a drag: the hand goes, and comes back 3 s after the character is at rest.
  Run(game.Shoot(2, {-0.5f, 0}));
  EXPECT_FALSE(game.player().lastShot().launched);
  EXPECT_EQ(Shown(), HintStep::kNone);
  const auto again = WaitFor(HintStep::kDrag, 5);
  ASSERT_TRUE(again);
  EXPECT_GT(*again, 2.9);
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

}  // namespace
