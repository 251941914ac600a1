// The shot cycle on the real gameplay scene: which projectile a character goes into, the bar
// emptying launch by launch, the race between a late win and the 8 s loss check, the loss
// screen, the pause stopping the loss wait, and the reset of an attempt.
#include <string>

#include "content/personajes.h"
#include "level_play/canvas_game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/text.h"
#include "slingshot/ball.h"
#include "slingshot/camara.h"
#include "tests/level_play/level_play_fixture.h"

namespace {
using level_play_test::kLastLevel;
using level_play_test::kTerrainLevel;
using level_play_test::LevelPlayTest;

using ShotCycle = LevelPlayTest;

RectTransform* Rect(Button* b) {
  return b->gameObject().GetComponent<RectTransform>();
}
// The index is a slot, not a character. Slots fill from 3 down to 0, so the first character loaded
// is in slot 3 whichever button was pressed.
Ball* BallAt(CanvasGameManager& gm, size_t i) {
  return gm.pelotas[i]->GetComponent<Ball>();
}

TEST_F(ShotCycle, CharactersGoFromTheLastSlotDownAndEachLaunchTakesItsButton) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);              // kinds 5 4 3 2 ...
  ASSERT_NEAR(gm.hudPersonajes->anchoredPosition.y, 107.5f, 1e-3f);  // the camera brought it in
  const Vector3 rest = gm.elasticoEstatico->transform().position();
  // Chosen out of order: buttons 3, 1, 4, 2 fill slots 3, 2, 1, 0.
  const int order[4] = {3, 1, 4, 2};
  for (size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const int tipo = order[n];
    const size_t slot = 3 - n;
    Button* button = gm.botonesPersonajes[static_cast<size_t>(tipo - 1)];
    ClickOn(button);
    GameObject* pelota = gm.pelotas[slot];
    Ball* ball = BallAt(gm, slot);
    const int kind =
        Level(kTerrainLevel).tipoDePersonajes[static_cast<size_t>(tipo - 1)].tipoDePersonaje;
    ASSERT_TRUE(pelota->activeSelf());
    EXPECT_EQ(pelota->transform().position(), rest);
    EXPECT_EQ(ball->tipoDeHabilidad, kind);
    EXPECT_EQ(ball->personaje, tipo - 1);
    EXPECT_TRUE(ball->isPickable);
    EXPECT_EQ(ball->anchorPos, rest.xy());
    EXPECT_EQ(pelota->GetComponent<SpriteRenderer>()->sprite,
              Config().personajes[static_cast<size_t>(kind)]->sprites[0]);
    auto* circle = pelota->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(circle->enabled());
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_FLOAT_EQ(circle->radius, 2.5f);
    EXPECT_FALSE(gm.elasticoEstatico->activeSelf());
    EXPECT_EQ(Camara::camara->pelota.Get(), pelota);
    EXPECT_TRUE(Camara::camara->activador && Camara::camara->activador2);
    EXPECT_FALSE(button->interactable());
    // The other slots stay empty.
    for (size_t j = 0; j < slot; ++j) EXPECT_FALSE(gm.pelotas[j]->activeSelf());

    Launch();
    EXPECT_EQ(gm.spawn, static_cast<int32_t>(slot));
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_EQ(button->transform().parent(), nullptr);
    // The flight brings the resting band back at 0.15 s and, while characters are left, the
    // bar at 1.65 s.
    StepSeconds(2.3f);
    EXPECT_TRUE(gm.elasticoEstatico->activeSelf());
    EXPECT_NEAR(gm.hudPersonajes->anchoredPosition.y, gm.spawn >= 1 ? 107.5f : -107.5f, 1e-3f);
  }
  EXPECT_EQ(gm.spawn, 0);
  for (Button* b : gm.botonesPersonajes) EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(gm.hudPersonajes->transform().childCount(), 0);
  EXPECT_EQ(AuthoringErrorCount(), 0);
}

// Loading fills slot spawn - 1, and spawn changes at the launch, not at the choice. The second
// choice therefore overwrites the ball in slot 3, and the first button becomes usable again.
TEST_F(ShotCycle, ChoosingAgainBeforeTheLaunchSwapsTheCharacter) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  ClickOn(gm.botonesPersonajes[1]);
  ClickOn(gm.botonesPersonajes[2]);
  EXPECT_TRUE(gm.botonesPersonajes[1]->interactable());
  EXPECT_FALSE(gm.botonesPersonajes[2]->interactable());
  EXPECT_TRUE(gm.botonesPersonajes[0]->interactable());
  Ball* ball = BallAt(gm, 3);
  EXPECT_EQ(ball->tipoDeHabilidad, Level(kTerrainLevel).tipoDePersonajes[2].tipoDePersonaje);
  EXPECT_EQ(ball->personaje, 2);
  EXPECT_EQ(gm.spawn, 4);
  EXPECT_FALSE(gm.pelotas[2]->activeSelf());
  // The launch removes the button of the character that flew, not the first one pressed.
  Launch();
  EXPECT_TRUE(gm.botonesPersonajes[1]->gameObject().activeSelf());
  EXPECT_FALSE(gm.botonesPersonajes[2]->gameObject().activeSelf());
}

TEST_F(ShotCycle, LoadingTheNextCharacterEndsThePreviousAbility) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  LoadAndLaunch(1);
  WaitForTheBar();
  BallAt(gm, 3)->activableHabilidad = true;  // in flight, ability still available
  PressCharacter(2);
  EXPECT_FALSE(BallAt(gm, 3)->activableHabilidad);
  EXPECT_TRUE(BallAt(gm, 2)->isPickable);
}

TEST_F(ShotCycle, TheFourthCharacterSlidesTheBarAwayAndLosesItsButtonAtOnce) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  for (int tipo = 1; tipo <= 3; ++tipo) LoadAndLaunch(tipo);
  StepSeconds(2.3f);  // the third flight brings the bar back
  ClickOn(gm.botonesPersonajes[3]);
  EXPECT_TRUE(gm.botonesPersonajes[3]->gameObject().activeSelf());
  StepSeconds(0.6f);
  EXPECT_NEAR(gm.hudPersonajes->anchoredPosition.y, -107.5f, 1e-3f);
  EXPECT_FALSE(gm.botonesPersonajes[3]->gameObject().activeSelf());
  EXPECT_TRUE(BallAt(gm, 0)->isPickable);  // still loaded and aimable
  Launch();                                // the second removal changes nothing
  EXPECT_FALSE(gm.botonesPersonajes[3]->gameObject().activeSelf());
  EXPECT_EQ(gm.spawn, 0);
}

// After the fourth launch: the loss check at 8 s, then buttons 1 and 3 made usable at 8.8 s.
class LossRace : public LevelPlayTest {
 protected:
  // Returns right after the fourth launch, so the times in the tests below count from it. Buttons
  // 1 and 3 are switched off here so that finding them usable later shows that a sequence switched
  // them on.
  CanvasGameManager& LaunchAll() {
    CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
    for (int tipo = 1; tipo <= 4; ++tipo) LoadAndLaunch(tipo);
    gm.botonActivables[1]->SetInteractable(false);
    gm.botonActivables[3]->SetInteractable(false);
    return gm;
  }
  // Any one sign is enough: the panel, a time scale other than 1, or the top strip sliding out (it
  // rests at y -81.51 and leaves to 120). A pause also changes the time scale, so while paused a
  // test has to look at perdiste itself.
  bool LoseScreenShown() const {
    return gm_->perdiste->activeSelf() || Time::timeScale != 1.0f ||
           gm_->hud->anchoredPosition.y > 0;
  }
};

TEST_F(LossRace, AWinAt7_9SecondsBeatsTheLossCheck) {
  CanvasGameManager& gm = LaunchAll();
  gm.score = 51234;
  StepSeconds(7.9f);
  ASSERT_EQ(Enemies().size(), 1u);
  KillAllEnemies();
  EXPECT_TRUE(gm.enemigos->childCount() == 0);
  // Win, step 1: the result score is the score at the win (enemy points included).
  const std::string atWin = std::to_string(gm.score);
  EXPECT_EQ(gm.textPuntuacion2->text, atWin);
  StepSeconds(0.2f);  // past the 8 s check
  EXPECT_FALSE(LoseScreenShown());
  gm.score += 100;  // later points do not reach the figure already written
  StepSeconds(1.0f);
  EXPECT_EQ(gm.textPuntuacion2->text, atWin);
  EXPECT_TRUE(gm.botonActivables[1]->gameObject().activeSelf());
  EXPECT_TRUE(gm.botonActivables[2]->gameObject().activeSelf());
  // This is 7.9 + 0.2 + 1.0 + 0.5 = 9.6 s after the launch and 1.7 s after the win: the win's
  // buttons have finished sliding and the 8.8 s step has run.
  StepSeconds(0.5f);
  EXPECT_NEAR(Rect(gm.botonActivables[1])->anchoredPosition.y, 100, 1e-3f);
  EXPECT_NEAR(Rect(gm.botonActivables[2])->anchoredPosition.x, -170, 1e-3f);
  // The loss sequence still ends by making buttons 1 and 3 usable, 8.8 s after the launch.
  EXPECT_TRUE(gm.botonActivables[1]->interactable());
  EXPECT_TRUE(gm.botonActivables[3]->interactable());
  EXPECT_FALSE(LoseScreenShown());
}

TEST_F(LossRace, EnemiesLeftAfterEightSecondsBringTheLoseScreen) {
  CanvasGameManager& gm = LaunchAll();
  // The steps add up to 7.95, 8.05, 8.55 and 9.45 s, which puts one stop on each side of the 8 s
  // check and one on each side of the 8.8 s step that frees the buttons.
  StepSeconds(7.95f);
  EXPECT_FALSE(LoseScreenShown());
  StepSeconds(0.1f);
  EXPECT_FALSE(gm.perdiste->activeSelf());  // the strip slides out first
  StepSeconds(0.5f);
  EXPECT_NEAR(gm.hud->anchoredPosition.y, 120, 1e-3f);
  EXPECT_NEAR(gm.hudPersonajes->anchoredPosition.y, -107.5f, 1e-3f);
  EXPECT_TRUE(gm.perdiste->activeSelf());
  // The play lock: loading and Continue need a time scale of exactly 1, so 0.99 refuses them while
  // the panel's animations keep running at almost normal speed.
  EXPECT_FLOAT_EQ(Time::timeScale, 0.99f);
  EXPECT_FLOAT_EQ(gm.musicFondo->volume(), 0.1f);
  EXPECT_FALSE(gm.botonActivables[1]->interactable());
  StepSeconds(0.9f);
  EXPECT_NEAR(Rect(gm.botonActivables[1])->anchoredPosition.y, 100, 1e-3f);
  EXPECT_NEAR(Rect(gm.botonActivables[3])->anchoredPosition.x, 130, 1e-3f);
  EXPECT_NEAR(gm.perdiste->GetComponent<RectTransform>()->anchoredPosition.y, 150, 1e-3f);
  EXPECT_TRUE(gm.botonActivables[1]->interactable());
  EXPECT_TRUE(gm.botonActivables[3]->interactable());

  // An enemy dying under the play lock still runs the win's first step, but its buttons
  // stay hidden: the lock is on when the second step looks.
  gm.score = 777;
  KillAllEnemies();
  // Compared with the score read after the kill, not with 777, because a dying enemy can add a
  // random number of points.
  EXPECT_EQ(gm.textPuntuacion2->text, std::to_string(gm.score));
  // Long enough to notice a mistake: in the 7.9 s race above, the win's buttons were already out
  // 1.2 s after the win.
  StepSeconds(1.5f);
  EXPECT_FALSE(gm.botonActivables[2]->gameObject().activeSelf());
}

TEST_F(LossRace, PausingStopsTheWaitUntilResumed) {
  CanvasGameManager& gm = LaunchAll();
  StepSeconds(4);
  ClickOn(ButtonNamed("Boton pausa"));
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(gm.pause->activeSelf());
  EXPECT_FALSE(gm.hud->gameObject().activeSelf());
  // The loss wait runs on scaled time. These 20 s at scale 0 add nothing to it, although they are
  // far longer than the whole wait.
  StepSeconds(20);
  EXPECT_FALSE(gm.perdiste->activeSelf());
  ClickOn(ButtonNamed("Seguir"));
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(gm.hud->gameObject().activeSelf());
  for (size_t i = 1; i <= 3; ++i) EXPECT_TRUE(gm.botonActivables[i]->gameObject().activeSelf());
  // 4 + 3.9 = 7.9 s of play, just short of the check. The 0.7 s that follow make 8.6 s, enough for
  // the strip to slide out and the panel to appear.
  StepSeconds(3.9f);
  EXPECT_FALSE(LoseScreenShown());
  StepSeconds(0.7f);
  EXPECT_TRUE(gm.perdiste->activeSelf());
}

TEST_F(LossRace, RestartDuringTheWaitCancelsTheLoss) {
  CanvasGameManager& gm = LaunchAll();
  StepSeconds(5);
  FromThePause("Reiniciar");
  // 15 s in all since the launch, well past both the 8 s check and the 8.8 s step, had either
  // survived the restart.
  StepSeconds(10);
  EXPECT_FALSE(gm.perdiste->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  EXPECT_EQ(gm.spawn, 4);
  // The buttons 1 and 3 keep the reset's state: the cancelled sequence's last step never ran.
  EXPECT_TRUE(gm.botonActivables[1]->interactable());
  // Button 3 is the telltale: the cancelled step would have switched it on, while button 1 is
  // usable in either case.
  EXPECT_FALSE(gm.botonActivables[3]->interactable());
}

TEST_F(LossRace, RestartWhileTheLosePanelIsUpSlidesItOut) {
  CanvasGameManager& gm = LaunchAll();
  // Waiting past 8.8 s matters: before that, button 1 is not interactable and the click would not
  // restart anything.
  StepSeconds(10);
  ASSERT_TRUE(gm.perdiste->activeSelf());
  ClickOn(gm.botonActivables[1]);
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  // The panel must stay active while it slides from y 150 to 800. It is hidden when the slide
  // ends, which the next check sees 0.6 s later.
  EXPECT_TRUE(gm.perdiste->activeSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(gm.perdiste->activeSelf());
  EXPECT_NEAR(gm.perdiste->GetComponent<RectTransform>()->anchoredPosition.y, 800, 1e-3f);
  StepSeconds(3);
  EXPECT_NEAR(gm.hud->anchoredPosition.y, -81.51f, 1e-3f);
  EXPECT_NEAR(Rect(gm.botonActivables[1])->anchoredPosition.y, -110, 1e-3f);
  EXPECT_NEAR(Rect(gm.botonActivables[3])->anchoredPosition.x, -150, 1e-3f);
}

TEST_F(ShotCycle, ResetWhilePausedLeavesThePauseFirst) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  gm.PauseEntrar();
  // Called directly with the time scale at 0. The reset has to end the pause itself, or time would
  // stay stopped and the hidden parts of the screen would not return.
  gm.ReiniciarPelotas();
  EXPECT_FALSE(gm.pause->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(gm.hud->gameObject().activeSelf());
  EXPECT_TRUE(gm.hudScore->gameObject().activeSelf());
  EXPECT_TRUE(gm.hudPersonajes->gameObject().activeSelf());
  // The restart control of the pause panel does the same.
  FromThePause("Reiniciar");
  EXPECT_FALSE(gm.pause->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(ShotCycle, ResetPutsEveryProjectileBackAtRest) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  Ads::cantidad = {1, 1, 1, 0, 0};
  PressCharacter(1);
  PressPowerUp(2);  // the big character
  PressPowerUp(1);
  PressPowerUp(3);
  StepSeconds(1.5f);
  GameObject* big = gm.pelotas[3];
  ASSERT_NEAR(big->transform().localScale().x, 0.65f, 0.02f);
  ASSERT_FLOAT_EQ(big->GetComponent<Rigidbody2D>()->mass(), 7);
  // What a flight leaves behind.
  big->SetTag("Pelota2");
  big->transform().SetRotation(40);
  auto* rb = big->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(1);
  big->GetComponent<CircleCollider2D>()->isTrigger = false;
  big->GetComponent<TrailRenderer>()->SetEnabled(true);
  Ball* ball = BallAt(gm, 3);
  ball->cuero->SetActive(true);
  ball->botonHabilidad->gameObject().SetActive(true);
  ball->botonHabilidad->SetInteractable(true);
  ball->activableHabilidad = true;
  gm.sizeLine = 3;
  gm.ActivarLineRender(true);
  Launch();
  LoadAndLaunch(2);

  gm.Reiniciar();
  const NivelesSo& level = Level(kTerrainLevel);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    GameObject* p = gm.pelotas[i];
    Ball* b = BallAt(gm, i);
    const int kind = level.tipoDePersonajes[i].tipoDePersonaje;
    const Personajes& look = *Config().personajes[static_cast<size_t>(kind)];
    EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(p->transform().localScale(), Vector3(0.55f, 0.55f, 1));
    EXPECT_FLOAT_EQ(p->GetComponent<Rigidbody2D>()->mass(), 2);
    EXPECT_FLOAT_EQ(p->GetComponent<Rigidbody2D>()->gravityScale(), 0);
    EXPECT_FLOAT_EQ(p->transform().rotation(), 0);
    EXPECT_TRUE(p->CompareTag("Untagged"));
    auto* circle = p->GetComponent<CircleCollider2D>();
    EXPECT_FALSE(circle->enabled());
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_FLOAT_EQ(circle->radius, 2.5f);
    auto* trail = p->GetComponent<TrailRenderer>();
    EXPECT_FALSE(trail->enabled());
    EXPECT_EQ(trail->startColor, static_cast<Color>(look.colorTrailRenderStart));
    EXPECT_EQ(trail->endColor, static_cast<Color>(look.colorTrailRenderEnd));
    EXPECT_FALSE(b->cuero->activeSelf());
    EXPECT_FALSE(b->botonHabilidad->gameObject().activeSelf());
    EXPECT_FALSE(b->botonHabilidad->interactable());
    EXPECT_FALSE(b->activableHabilidad);
    EXPECT_EQ(b->tipoDeHabilidad, kind);
    EXPECT_EQ(p->GetComponent<SpriteRenderer>()->sprite, look.sprites[0]);
    Button* button = gm.botonesPersonajes[i];
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(button->transform().parent(), &gm.hudPersonajes->transform());
  }
  EXPECT_EQ(gm.spawn, 4);
  EXPECT_FALSE(gm.isPickable2);
  EXPECT_FALSE(gm.line->enabled());
  EXPECT_FALSE(gm.line2->enabled());
  EXPECT_TRUE(gm.elasticoEstatico->activeSelf());
  EXPECT_FALSE(gm.activarHabil1);
  EXPECT_FALSE(gm.activarHabil3);
  EXPECT_FLOAT_EQ(gm.maxPotencia, 25);
  EXPECT_EQ(gm.hudPersonajes->anchoredPosition, Vector2(0, -107.5f));
  EXPECT_EQ(gm.score, 0);
  EXPECT_EQ(gm.textPuntuacion->text, "0");
  // A reloaded character is rest-sized again.
  StepSeconds(2.5f);
  WaitForTheBar();
  PressCharacter(1);
  EXPECT_EQ(gm.pelotas[3]->transform().localScale(), Vector3(0.55f, 0.55f, 1));
  EXPECT_EQ(AuthoringErrorCount(), 0);
}

TEST_F(ShotCycle, NoInputActsUnlessTheTimeScaleIsExactlyOne) {
  CanvasGameManager& gm = OpenAndSettle(kLastLevel);
  for (float scale : {0.0f, 0.99f, 0.9999f, 1.01f}) {
    SCOPED_TRACE(scale);
    Time::timeScale = scale;
    PressCharacter(1);
    EXPECT_FALSE(gm.pelotas[3]->activeSelf());
    EXPECT_TRUE(gm.elasticoEstatico->activeSelf());
    // The handler's own rule: Next is not on screen before a win, so only a call reaches it.
    gm.BotonSiguiente();
    EXPECT_FALSE(gm.hudScore2->gameObject().activeSelf());
    EXPECT_FALSE(gm.estrellas->activeSelf());
  }
  Time::timeScale = 1;
  PressCharacter(1);
  EXPECT_TRUE(gm.pelotas[3]->activeSelf());
}
}  // namespace
