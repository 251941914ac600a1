// Points, the result screen, the next level, restart and exit on the real gameplay scene, with
// the preference store and the save file in a private data folder.
#include <algorithm>
#include <string>

#include "content/audios_so.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/preference_keys.h"
#include "slingshot/camara.h"
#include "tests/level_play/level_play_fixture.h"

namespace {
using level_play_test::kFourEnemyLevel;
using level_play_test::kLastLevel;
using level_play_test::kTerrainAgainLevel;
using level_play_test::kTerrainLevel;
using level_play_test::LevelPlayTest;

using Points = LevelPlayTest;
using ResultScreen = LevelPlayTest;
using NextLevel = LevelPlayTest;
using RestartAndExit = LevelPlayTest;

RectTransform* Rect(Button* b) {
  return b->gameObject().GetComponent<RectTransform>();
}

TEST_F(Points, EnemyAwardDependsOnHowManyCharactersHaveFlown) {
  struct Case {
    int nivel;
    int spawn;
    int lo, hi;  // award range, inclusive
  };
  // With one enemy the award is a + 0..2999 + 5000; with four, (a + 0..2999) / 4 + 5000.
  const Case cases[] = {
      {kLastLevel, 3, 52000, 54999},      {kLastLevel, 2, 42000, 44999},
      {kLastLevel, 1, 32000, 34999},      {kLastLevel, 0, 12000, 14999},
      {kFourEnemyLevel, 3, 16750, 17499}, {kFourEnemyLevel, 0, 6750, 7499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.nivel << " spawn " << c.spawn);
    CanvasGameManager& gm = Open(c.nivel);
    int lowest = c.hi, highest = c.lo;
    for (int draw = 0; draw < 400; ++draw) {
      gm.score = 0;
      gm.spawn = c.spawn;
      gm.Puntos();
      EXPECT_GE(gm.score, c.lo);
      EXPECT_LE(gm.score, c.hi);
      lowest = std::min(lowest, gm.score);
      highest = std::max(highest, gm.score);
    }
    // The draw spreads over the range rather than sitting at one value.
    EXPECT_LT(lowest, c.lo + (c.hi - c.lo) / 4);
    EXPECT_GT(highest, c.hi - (c.hi - c.lo) / 4);
    EXPECT_EQ(gm.textPuntuacion->text, std::to_string(gm.score));
  }
}

TEST_F(Points, FourEnemiesKilledByTheFirstCharacterSumToAboutOneAward) {
  CanvasGameManager& gm = OpenAndSettle(kFourEnemyLevel);
  ASSERT_EQ(Enemies().size(), 4u);
  LoadAndLaunch(1);
  KillAllEnemies();
  EXPECT_GE(gm.score, 67000);
  EXPECT_LE(gm.score, 69996);
  EXPECT_EQ(gm.textPuntuacion->text, std::to_string(gm.score));
}

TEST_F(Points, NoAwardBeforeTheFirstLaunchButTheLabelStillPulses) {
  CanvasGameManager& gm = Open(kLastLevel);
  Transform& label = gm.textPuntuacion->transform();
  gm.Puntos();  // spawn 4
  EXPECT_EQ(gm.score, 0);
  StepSeconds(0.25f);
  EXPECT_NEAR(label.localScale().x, 1.5f, 1e-3f);
  StepSeconds(0.3f);
  EXPECT_NEAR(label.localScale().x, 1, 1e-3f);
}

// A level without enemy placements cannot award enemy points (the award divides by their
// number): the dying piece is reported instead of dividing by zero.
TEST_F(Points, ALevelWithoutEnemyPlacementsAwardsNothing) {
  ASSERT_EQ(content_->nivelesStore[1].get(), &Level(kLastLevel));
  content_->nivelesStore[1]->posicionesEnemigos.clear();
  CanvasGameManager& gm = Open(kLastLevel);
  gm.spawn = 3;
  const int errors = AuthoringErrorCount();
  gm.Puntos();
  EXPECT_EQ(gm.score, 0);
  EXPECT_EQ(AuthoringErrorCount(), errors + 1);
}

TEST_F(Points, BlockPointsCountOnlyInAttemptsBegunByARestart) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  gm.PuntosBloques();
  EXPECT_EQ(gm.score, 0);
  gm.Reiniciar();
  gm.PuntosBloques();
  gm.PuntosBloques();
  EXPECT_EQ(gm.score, 200);
  EXPECT_EQ(gm.textPuntuacion->text, "200");
  StepSeconds(0.25f);
  EXPECT_NEAR(gm.textPuntuacion->transform().localScale().x, 1.3f, 1e-3f);
  gm.SiguienteNivel();
  gm.PuntosBloques();
  EXPECT_EQ(gm.score, 0);
}

TEST_F(ResultScreen, StarsAndCoinsFollowTheScoreAndTheRewardIsSavedAtOnce) {
  struct Case {
    int score, stars, coins;
  };
  for (const Case c : {Case{50000, 3, 6}, Case{49999, 2, 3}, Case{40000, 2, 3}, Case{39999, 1, 1},
                       Case{0, 1, 1}, Case{90000, 3, 6}}) {
    SCOPED_TRACE(c.score);
    Ads::coins = 20;
    CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
    gm.score = c.score;
    gm.BotonSiguiente();
    // The balance is credited and saved before any animation ends.
    EXPECT_EQ(Ads::coins, 20 + c.coins);
    EXPECT_EQ(Saved().coins, 20 + c.coins);
    EXPECT_EQ(gm.coinsTextWinner->text, "20");
    StepSeconds(1.05f);
    EXPECT_EQ(gm.coinsTextWinner->text, std::to_string(20 + c.coins));
    StepSeconds(1.5f);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(gm.start[i]->transform().localScale().x, i < size_t(c.stars) ? 1.0f : 0.0f, 1e-3f)
          << "star " << i;
    const Vector2 home[6] = {{-260, 197.5f}, {-64, 267.5f}, {64, 267.5f},
                             {208, 240},     {319, 240},    {255, 148}};
    for (size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(testing::Message() << "coin " << i);
      const bool earned = i < size_t(c.coins);
      RectTransform* coin = gm.animacionesCoins[i];
      // Earned coins fly into the balance and vanish; the others are not shown at all, so
      // none is left over the score.
      EXPECT_EQ(coin->gameObject().activeSelf(), earned);
      const Vector2 at = earned ? Vector2{0, -16} : home[i];
      EXPECT_NEAR(coin->anchoredPosition.x, at.x, 1e-3f);
      EXPECT_NEAR(coin->anchoredPosition.y, at.y, 1e-3f);
      EXPECT_NEAR(coin->transform().localScale().x, earned ? 0.0f : 1.0f, 1e-3f);
    }
    EXPECT_NEAR(gm.coinsTextWinner->transform().localScale().x, 1, 1e-3f);
    EXPECT_EQ(gm.coinsTextShop->text, std::to_string(20 + c.coins));
  }
}

TEST_F(ResultScreen, ThePanelShowsTheScoreThatIsSavedAsTheBest) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  KillAllEnemies();
  const int atWin = gm.score;
  StepSeconds(1.6f);  // the win buttons are in
  gm.score += 100;    // a block still falling breaks before the result opens
  ClickOn(gm.botonActivables[2]);
  const int saved = PlayerPrefs::GetInt(BestScoreKey("Niveles", LevelManager::nivel, "scorestart"));
  EXPECT_EQ(saved, atWin + 100);
  EXPECT_EQ(gm.textPuntuacion2->text, std::to_string(saved));
  StepSeconds(3);
  EXPECT_EQ(gm.textPuntuacion2->text, std::to_string(saved));
}

TEST_F(ResultScreen, OpeningMovesThePanelsAndEnablesTheButtonsLater) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  WinAndContinue();
  EXPECT_TRUE(gm.estrellas->activeSelf());
  EXPECT_TRUE(gm.hudScore2->gameObject().activeSelf());
  for (size_t i : {0u, 1u, 3u}) EXPECT_FALSE(gm.botonActivables[i]->interactable()) << i;
  EXPECT_FLOAT_EQ(gm.musicFondo->volume(), 0.3f);
  StepSeconds(0.8f);
  EXPECT_NEAR(Rect(gm.botonActivables[0])->anchoredPosition.x, -180, 1e-3f);
  EXPECT_NEAR(Rect(gm.botonActivables[3])->anchoredPosition.x, 130, 1e-3f);
  EXPECT_FALSE(gm.botonActivables[2]->gameObject().activeSelf());
  EXPECT_NEAR(gm.hud->anchoredPosition.y, 120, 1e-3f);
  EXPECT_NEAR(gm.hudScore->anchoredPosition.x, 150, 1e-3f);
  EXPECT_NEAR(gm.hudScore2->anchoredPosition.y, -120, 1e-3f);
  EXPECT_NEAR(gm.hudPersonajes->anchoredPosition.y, -107.5f, 1e-3f);
  EXPECT_TRUE(gm.botonActivables[0]->gameObject().activeSelf());  // a next level exists
  StepSeconds(0.6f);                                              // 1.4 s
  for (size_t i : {0u, 1u, 3u}) EXPECT_TRUE(gm.botonActivables[i]->interactable()) << i;
}

// A player who clicks twice, a few frames apart, gets one result: Continue pays the level's
// coins once (and once is what is saved), Next level advances one level. On the next level's
// win Continue takes its click again.
TEST_F(ResultScreen, EachResultButtonTakesOneClickPerResultScreen) {
  Ads::coins = 10;
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  WinAndContinue();  // before any launch: no points, one coin
  Step(3);
  ClickOn(gm.botonActivables[2]);
  StepSeconds(1.5f);
  EXPECT_EQ(Ads::coins, 11);
  EXPECT_EQ(Saved().coins, 11);

  ClickOn(gm.botonActivables[0]);
  Step(3);
  ClickOn(gm.botonActivables[0]);
  EXPECT_EQ(LevelManager::nivel, kLastLevel);
  StepSeconds(3.5f);
  EXPECT_EQ(LevelManager::nivel, kLastLevel);

  WinAndContinue();
  EXPECT_EQ(Ads::coins, 12);
  EXPECT_EQ(Saved().coins, 12);
}

// Restart is open from 1 s after the result screen opens; the shop's balance label is due at
// 1.3 s. A restart in between cancels that step but the label still shows the balance.
TEST_F(ResultScreen, ARestartBeforeTheLabelsAreRefreshedLeavesThemRight) {
  Ads::coins = 10;
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  gm.score = 60000;  // six coins
  WinAndContinue();
  StepSeconds(1.1f);
  ClickOn(gm.botonActivables[1]);
  ASSERT_EQ(gm.score, 0) << "the restart was taken";
  EXPECT_EQ(Saved().coins, 16);
  EXPECT_EQ(gm.coinsTextShop->text, "16");
  StepSeconds(1);
  EXPECT_EQ(gm.coinsTextShop->text, "16");
}

TEST_F(ResultScreen, TheLastLevelOffersNoNextLevel) {
  CanvasGameManager& gm = OpenAndSettle(kLastLevel);
  WinAndContinue();
  ASSERT_TRUE(gm.hudScore2->gameObject().activeSelf());
  EXPECT_FALSE(gm.botonActivables[0]->gameObject().activeSelf());
}

TEST_F(ResultScreen, BestScoreIsKeptAndTheNextLevelUnlocked) {
  struct Case {
    const char* what;
    bool stored;
    int before, score, after;
  };
  const Case cases[] = {{"absent", false, 0, 45000, 45000},
                        {"lower", true, 30000, 45000, 45000},
                        {"equal", true, 45000, 45000, 45000},
                        {"higher", true, 60000, 45000, 60000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetInt("Niveles1scorestart", c.before);
    PlayerPrefs::SetInt("Niveles2", 1);  // already open: written again anyway
    PlayerPrefs::Save();
    CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
    gm.score = c.score;
    gm.BotonSiguiente();
    PlayerPrefs::Save();
    PlayerPrefs::Reload();  // what reached the file
    EXPECT_EQ(PlayerPrefs::GetInt("Niveles1scorestart"), c.after);
    EXPECT_EQ(PlayerPrefs::GetInt("Niveles2"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Niveles2scorestart"));
  }
}

TEST_F(ResultScreen, KeysUseTheConfiguredPartsAndTheCurrentLevel) {
  AudiosSo& config = content_->config;
  config.nivelString = "Mundo";
  config.scoreString = "_mejor";
  CanvasGameManager& gm = OpenAndSettle(kFourEnemyLevel);
  gm.score = 12345;
  gm.GuardadoStart();
  EXPECT_EQ(PlayerPrefs::GetInt(BestScoreKey("Mundo", 3, "_mejor")), 12345);
  EXPECT_EQ(PlayerPrefs::GetInt("Mundo3_mejor"), 12345);
  EXPECT_EQ(PlayerPrefs::GetInt("Mundo4"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Niveles4"));
}

TEST_F(ResultScreen, ReopeningAfterAResetStartsFromHiddenStarsAndPlacedCoins) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  gm.score = 100;  // one coin earned: the five others are hidden until the reset
  gm.BotonSiguiente();
  StepSeconds(3);
  EXPECT_FALSE(gm.animacionesCoins[5]->gameObject().activeSelf());
  gm.Reiniciar();
  for (RectTransform* c : gm.animacionesCoins) EXPECT_TRUE(c->gameObject().activeSelf());
  StepSeconds(1.1f);
  gm.score = 60000;
  gm.BotonSiguiente();
  StepSeconds(3);
  gm.Reiniciar();
  EXPECT_FALSE(gm.estrellas->activeSelf());
  for (RectTransform* s : gm.start) EXPECT_EQ(s->transform().localScale(), Vector3(0, 0, 0));
  EXPECT_EQ(gm.animacionesCoins[0]->anchoredPosition, Vector2(-260, 197.5f));
  EXPECT_EQ(gm.animacionesCoins[5]->anchoredPosition, Vector2(255, 148));
  for (RectTransform* c : gm.animacionesCoins)
    EXPECT_EQ(c->transform().localScale(), Vector3(1, 1, 1));
  StepSeconds(1.1f);
  EXPECT_FALSE(gm.hudScore2->gameObject().activeSelf());
  EXPECT_NEAR(gm.hudScore2->anchoredPosition.y, 300, 1e-3f);
}

TEST_F(NextLevel, RaisesTheLevelAndRebuildsItUnderThePlayLock) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  ASSERT_EQ(gm.spriteShape.size(), 1u);
  GameObject* sunk = gm.spriteShape[0];
  gm.shop->SetActive(true);
  gm.score = 52000;
  WinAndContinue();
  StepSeconds(2);

  ClickOn(gm.botonActivables[0]);
  EXPECT_EQ(LevelManager::nivel, kLastLevel);
  EXPECT_FLOAT_EQ(Time::timeScale, 0.99f);
  EXPECT_EQ(gm.score, 0);
  EXPECT_EQ(gm.textPuntuacion->text, "0");
  EXPECT_FALSE(gm.shop->activeSelf());
  const NivelesSo& next = Level(kLastLevel);
  const size_t ground = static_cast<size_t>(next.numeroDeSuelo - 1);
  EXPECT_EQ(gm.fondo->sprite, Config().fondos[ground]);
  EXPECT_EQ(gm.suelo->sprite, Config().suelos[ground]);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(gm.imagenPersonajes[i]->sprite,
              Config()
                  .personajes[static_cast<size_t>(next.tipoDePersonajes[i].tipoDePersonaje)]
                  ->sprites[0]);
  // Loading is refused until the level is live. The handler's own rule: the bar is not
  // on screen yet, so only a call reaches it.
  gm.BotonesPersonajes(1);
  EXPECT_FALSE(gm.pelotas[3]->activeSelf());

  StepSeconds(1.55f);
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  // The sunk terrain stays when the new level has none.
  ASSERT_EQ(gm.spriteShape.size(), 1u);
  EXPECT_EQ(gm.spriteShape[0], sunk);
  EXPECT_NEAR(sunk->transform().position().y, -25, 1e-3f);
  EXPECT_NEAR(gm.honda->transform().position().x, next.posicionHonda.x, 1e-3f);
  EXPECT_NEAR(Rect(gm.botonActivables[0])->anchoredPosition.x, 180, 1e-3f);
  // The pool laid the new level out: its one enemy stands at its placement.
  StepSeconds(1);
  std::vector<Enemy*> enemies = Enemies();
  ASSERT_EQ(enemies.size(), next.posicionesEnemigos.size());
  EXPECT_NEAR(enemies[0]->transform().position().x, next.posicionesEnemigos[0].posicionesEnemigos.x,
              1e-3f);
  EXPECT_EQ(gm.objectPooling->listEnemigos.size(), 1u);
  // Block points are off again for a level reached this way.
  gm.PuntosBloques();
  EXPECT_EQ(gm.score, 0);
  EXPECT_EQ(AuthoringErrorCount(), 0);
}

// The change of level is not broken into: a click on Restart or Exit while the next level is
// brought in does nothing, and the slingshot, the old terrain and the play lock all end where
// the change puts them.
TEST_F(NextLevel, RestartAndExitTakeNoClickWhileTheNextLevelComesIn) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  GameObject* sunk = gm.spriteShape[0];
  WinAndContinue();
  StepSeconds(1.5f);
  ClickOn(gm.botonActivables[0]);
  StepSeconds(0.2f);
  ClickOn(gm.botonActivables[1]);  // Restart, still sliding away
  ClickOn(gm.botonActivables[3]);  // Exit, likewise
  Step(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
  StepSeconds(1.5f);
  const NivelesSo& next = Level(kLastLevel);
  EXPECT_EQ(LevelManager::nivel, kLastLevel);
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  EXPECT_NEAR(gm.honda->transform().position().x, next.posicionHonda.x, 1e-3f);
  EXPECT_NEAR(sunk->transform().position().y, -25, 1e-3f);
  // Once the level is live, Restart works again.
  StepSeconds(2);
  gm.score = 5;
  FromThePause("Reiniciar");
  EXPECT_EQ(gm.score, 0);
  EXPECT_FALSE(gm.pause->activeSelf());
}

TEST_F(NextLevel, ATerrainLevelReplacesTheSunkPiece) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  gm.SiguienteNivel();  // 2: no terrain
  StepSeconds(2);
  gm.SiguienteNivel();  // 3: no terrain
  StepSeconds(2);
  ASSERT_EQ(gm.spriteShape.size(), 1u);
  GameObject* old = gm.spriteShape[0];
  gm.SiguienteNivel();  // 4: terrain
  ASSERT_EQ(gm.spriteShape.size(), 2u);
  EXPECT_LT(gm.spriteShape[1]->transform().position().y, -15.0f);  // rising from -20
  StepSeconds(1.6f);
  Step(1);  // end-of-frame destruction
  ASSERT_EQ(gm.spriteShape.size(), 1u);
  EXPECT_NE(gm.spriteShape[0], old);
  EXPECT_NEAR(gm.spriteShape[0]->transform().position().y, 0, 1e-3f);
  EXPECT_EQ(LevelManager::nivel, kTerrainAgainLevel);
}

TEST_F(RestartAndExit, RestartLaysTheSameLevelOutAgainAndKeepsWhatWasSpent) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  Ads::cantidad = {0, 0, 0, 2, 0};
  ClickOn(gm.botonesPersonajes[0]);
  Launch();
  // A bomb: power-ups 4 and 5 act once a character has flown.
  ClickOn(gm.botonesPersonajes[1]);
  ClickOn(gm.botonesHabilidades[3]);
  ASSERT_EQ(Ads::cantidad[3], 1);
  KillAllEnemies();
  ASSERT_TRUE(Enemies().empty());
  gm.score = 99;
  FromThePause("Reiniciar");
  EXPECT_FALSE(gm.pause->activeSelf());
  EXPECT_EQ(LevelManager::nivel, kTerrainLevel);
  EXPECT_EQ(gm.score, 0);
  EXPECT_EQ(Ads::cantidad[3], 1);
  StepSeconds(2);
  EXPECT_EQ(Enemies().size(), Level(kTerrainLevel).posicionesEnemigos.size());
  // The win sequence of the abandoned attempt never shows its buttons.
  EXPECT_FALSE(gm.botonActivables[2]->gameObject().activeSelf());
}

// Exit from the pause panel during a flight, and from the lose screen under the play lock.
TEST_F(RestartAndExit, ExitGoesToTheMenuWithLevelZeroFullMusicAndTimeScaleOne) {
  for (bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "from the lose screen" : "from the pause panel");
    CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
    if (lost) {
      for (int tipo = 1; tipo <= 4; ++tipo) LoadAndLaunch(tipo);
      StepSeconds(9.6f);
      ASSERT_TRUE(gm.perdiste->activeSelf());
      ASSERT_FLOAT_EQ(Time::timeScale, 0.99f);
      ASSERT_FLOAT_EQ(gm.musicFondo->volume(), 0.1f);
      Camara::camara->FollowProjectile(true);
      ClickOn(gm.botonActivables[3]);
    } else {
      LoadAndLaunch(1);
      gm.musicFondo->SetVolume(0.1f);
      Camara::camara->FollowProjectile(true);
      FromThePause("Salir");
    }
    EXPECT_FALSE(Camara::camara->activador);
    EXPECT_FLOAT_EQ(gm.musicFondo->volume(), 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(LevelManager::nivel, 0);
    const int errorsBefore = AuthoringErrorCount();
    Step(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    // The last gameplay frame runs with level 0; nothing in it reads a level.
    EXPECT_EQ(AuthoringErrorCount(), errorsBefore);
    EXPECT_EQ(GameObject::Find("CanvasGameManager"), nullptr);
  }
}
}  // namespace
