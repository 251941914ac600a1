// Power-ups, the in-level shop and the button wiring of the gameplay scene: spending and
// buying charges (saved at once), the in-effect rule that keeps spent power-ups disabled, and
// each scene control reaching its operation.
#include <string>

#include "content/audios_so.h"
#include "level_play/canvas_game_manager.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/text.h"
#include "slingshot/ball.h"
#include "tests/level_play/level_play_fixture.h"

namespace {
using level_play_test::kTerrainLevel;

RectTransform* Rect(Button* b) {
  return b->gameObject().GetComponent<RectTransform>();
}
using level_play_test::LevelPlayTest;

class PowerUps : public LevelPlayTest {
 protected:
  // The level is open, a character is loaded, charges and coins as given.
  CanvasGameManager& Loaded(std::array<int32_t, 5> charges, int32_t coins = 0) {
    Ads::cantidad = charges;
    Ads::coins = coins;
    CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
    PressCharacter(1);
    return gm;
  }
  int Price(size_t i) const { return Config().costosHabilidades[i].costo; }
  // Opens the in-level shop with its button, as a player does.
  void OpenTheShop() {
    ClickOn(gm_->botonShop);
    ASSERT_TRUE(gm_->shop->activeSelf());
  }
  std::array<int32_t, 5> SavedCharges() const {
    const DatosAGuardar d = Saved();
    return {d.cantidad1, d.cantidad2, d.cantidad3, d.cantidad4, d.cantidad5};
  }
  std::array<bool, 5> BarState() const {
    std::array<bool, 5> s{};
    for (size_t i = 0; i < 5; ++i) s[i] = gm_->botonesHabilidades[i]->interactable();
    return s;
  }
  std::array<bool, 5> ShopState() const {
    std::array<bool, 5> s{};
    for (size_t i = 0; i < 5; ++i) s[i] = gm_->botonesHabilidadesShop[i]->interactable();
    return s;
  }
};

TEST_F(PowerUps, SpendingTakesOneChargeSavesItAndShowsTheCount) {
  CanvasGameManager& gm = Loaded({2, 2, 2, 2, 2});
  // Power-ups 4 and 5 act from the attempt's first launch on.
  Launch();
  WaitForTheBar();
  PressCharacter(2);
  for (int tipo = 1; tipo <= 5; ++tipo) {
    SCOPED_TRACE(tipo);
    const size_t i = static_cast<size_t>(tipo - 1);
    PressPowerUp(tipo);
    EXPECT_EQ(Ads::cantidad[i], 1);
    EXPECT_EQ(SavedCharges()[i], 1);
    EXPECT_EQ(gm.cantidadHabilidades[i]->text, "1");
  }
  EXPECT_TRUE(gm.activarHabil1);
  EXPECT_TRUE(gm.activarHabil3);
  EXPECT_FLOAT_EQ(gm.maxPotencia, 30);
  // Already in effect: a second press still spends a charge but changes nothing else. The
  // handler's own rule: the buttons of power-ups in effect are off, so only a call reaches it.
  EXPECT_FALSE(gm.botonesHabilidades[0]->interactable());
  EXPECT_FALSE(gm.botonesHabilidades[2]->interactable());
  gm.TipoDeHabilidades(3);
  gm.TipoDeHabilidades(1);
  EXPECT_EQ(Ads::cantidad[2], 0);
  EXPECT_EQ(Ads::cantidad[0], 0);
  EXPECT_FLOAT_EQ(gm.maxPotencia, 30);
}

TEST_F(PowerUps, NoChargesMeansNothingHappensAndNothingIsSaved) {
  CanvasGameManager& gm = Loaded({0, 0, 0, 0, 0});
  // The handler's own rule: without charges the buttons are off, so only a call reaches it.
  EXPECT_EQ(BarState(), (std::array<bool, 5>{false, false, false, false, false}));
  for (int tipo = 1; tipo <= 5; ++tipo) gm.TipoDeHabilidades(tipo);
  EXPECT_FALSE(gm.activarHabil1);
  EXPECT_FALSE(gm.activarHabil3);
  EXPECT_FLOAT_EQ(gm.maxPotencia, 25);
  EXPECT_FLOAT_EQ(gm.pelotas[3]->transform().localScale().x, 0.55f);
  EXPECT_EQ(Ads::cantidad, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(SaveFileExists());
}

TEST_F(PowerUps, SpentPowerUpsStayDisabledAtEveryReEnable) {
  CanvasGameManager& gm = Loaded({3, 3, 3, 3, 3});
  Launch();
  WaitForTheBar();
  PressCharacter(2);
  EXPECT_EQ(BarState(), (std::array<bool, 5>{true, true, true, true, true}));
  PressPowerUp(1);
  PressPowerUp(3);
  PressPowerUp(4);
  for (bool a : {false, true, false, true}) gm.ActivarDesactivarBotones(a);
  EXPECT_EQ(BarState(), (std::array<bool, 5>{false, true, false, true, true}));
  // Power-up 4 is not in effect for the attempt: each press drops another bomb and spends
  // another charge.
  PressPowerUp(4);
  PressPowerUp(4);
  EXPECT_EQ(Ads::cantidad[3], 0);
  // Out of charges it keeps its state (still usable-looking) and a press does nothing.
  gm.ActivarDesactivarBotones(false);
  gm.ActivarDesactivarBotones(true);
  EXPECT_TRUE(gm.botonesHabilidades[3]->interactable());
  PressPowerUp(4);
  EXPECT_EQ(Ads::cantidad[3], 0);
  // The next attempt clears the power-ups in effect.
  gm.Reiniciar();
  StepSeconds(2.5f);
  WaitForTheBar();
  PressCharacter(1);
  EXPECT_EQ(BarState(), (std::array<bool, 5>{true, true, true, true, true}));
}

TEST_F(PowerUps, TheBigCharacterGrowsHeavyAndCannotBeGrabbedWhileGrowing) {
  CanvasGameManager& gm = Loaded({0, 2, 0, 0, 0});
  Ball* ball = gm.pelotas[3]->GetComponent<Ball>();
  PressPowerUp(2);
  EXPECT_FALSE(ball->isPickable);
  EXPECT_FLOAT_EQ(gm.pelotas[3]->GetComponent<Rigidbody2D>()->mass(), 7);
  EXPECT_FALSE(gm.botonesHabilidades[1]->interactable());
  StepSeconds(1.1f);
  EXPECT_FALSE(ball->isPickable);
  StepSeconds(0.3f);  // 0.55 s delay + 0.7 s punch
  EXPECT_TRUE(ball->isPickable);
  EXPECT_NEAR(gm.pelotas[3]->transform().localScale().x, 0.65f, 1e-3f);
  // Larger than rest size: the button stays off at every re-enable, and a second press
  // spends a charge without growing it further.
  gm.ActivarDesactivarBotones(true);
  EXPECT_FALSE(gm.botonesHabilidades[1]->interactable());
  // The handler's own rule (its button is off, so only a call reaches it).
  gm.TipoDeHabilidades(2);
  EXPECT_EQ(Ads::cantidad[1], 0);
  StepSeconds(1.5f);
  EXPECT_NEAR(gm.pelotas[3]->transform().localScale().x, 0.65f, 1e-3f);
}

TEST_F(PowerUps, BuyingTakesCoinsAddsAChargeAndSavesAtOnce) {
  CanvasGameManager& gm = Loaded({0, 0, 0, 0, 0}, 100);
  OpenTheShop();
  ClickOn(gm.botonesHabilidadesShop[2]);
  EXPECT_EQ(Ads::coins, 100 - Price(2));
  EXPECT_EQ(Ads::cantidad[2], 1);
  const DatosAGuardar saved = Saved();
  EXPECT_EQ(saved.coins, 100 - Price(2));
  EXPECT_EQ(saved.cantidad3, 1);
  EXPECT_EQ(gm.cantidadHabilidades[2]->text, "1");
  EXPECT_EQ(gm.coinsTextShop->text, std::to_string(100 - Price(2)));
  EXPECT_TRUE(gm.botonesHabilidades[2]->interactable());
  // Bought while the boost is in effect: the bar button stays off.
  ClickOn(ButtonNamed("Cerrar"));
  ASSERT_FALSE(gm.shop->activeSelf());
  PressPowerUp(3);
  OpenTheShop();
  ClickOn(gm.botonesHabilidadesShop[2]);
  EXPECT_EQ(Ads::cantidad[2], 1);
  EXPECT_FALSE(gm.botonesHabilidades[2]->interactable());
}

TEST_F(PowerUps, TooFewCoinsBuyNothing) {
  CanvasGameManager& gm = Loaded({0, 0, 0, 0, 0}, 0);
  Ads::coins = Price(4) - 1;
  // The handler's own rule: the shop shows the button off, so only a call reaches it.
  gm.ActivarDesactivarBotones(true);
  EXPECT_FALSE(gm.botonesHabilidadesShop[4]->interactable());
  gm.ComprarHabilidades(5);
  EXPECT_EQ(Ads::coins, Price(4) - 1);
  EXPECT_EQ(Ads::cantidad[4], 0);
  EXPECT_FALSE(SaveFileExists());
}

TEST_F(PowerUps, TheLastAffordableChargeDisablesWhatCanNoLongerBeBought) {
  // Prices 11..15: with 27 coins buying power-up 3 (13) leaves 14, so 5 (15) is out of reach.
  ASSERT_EQ(Price(0), 11);
  ASSERT_EQ(Price(4), 15);
  CanvasGameManager& gm = Loaded({0, 0, 0, 0, 0}, 27);
  EXPECT_EQ(ShopState(), (std::array<bool, 5>{true, true, true, true, true}));
  OpenTheShop();
  ClickOn(gm.botonesHabilidadesShop[2]);
  EXPECT_EQ(ShopState(), (std::array<bool, 5>{true, true, true, true, false}));
  ClickOn(gm.botonesHabilidadesShop[0]);  // 3 coins left
  EXPECT_EQ(ShopState(), (std::array<bool, 5>{false, false, false, false, false}));
  // Buying does not re-enable what is affordable: a disabled button stays so.
  Ads::coins = 100;
  gm.botonesHabilidadesShop[0]->SetInteractable(false);
  // The handler's own rule (every shop button is off now, so only a call reaches it).
  gm.ComprarHabilidades(2);
  EXPECT_FALSE(gm.botonesHabilidadesShop[0]->interactable());
  EXPECT_FALSE(gm.botonesHabilidadesShop[1]->interactable());
}

TEST_F(PowerUps, DraggingAndLaunchingDisableTheBarAndTheShop) {
  CanvasGameManager& gm = Loaded({1, 1, 1, 1, 1}, 100);
  EXPECT_TRUE(gm.botonShop->interactable());
  gm.ActivarDesactivarBotones(false);  // what every drag frame does
  EXPECT_EQ(BarState(), (std::array<bool, 5>{false, false, false, false, false}));
  EXPECT_EQ(ShopState(), (std::array<bool, 5>{false, false, false, false, false}));
  EXPECT_FALSE(gm.botonShop->interactable());
  // The lock overlays are kept hidden.
  for (size_t i = 0; i < 5; ++i) {
    gm.blockHabil[i]->SetActive(true);
    gm.blockHabilShop[i]->SetActive(true);
  }
  gm.ActivarDesactivarBotones(true);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(gm.blockHabil[i]->activeSelf());
    EXPECT_FALSE(gm.blockHabilShop[i]->activeSelf());
  }
}

// Each control of the scene reaches its operation through a real click.
using Wiring = LevelPlayTest;

TEST_F(Wiring, BarAndShopButtonsCallTheirOperations) {
  Ads::cantidad = {1, 1, 1, 1, 1};
  Ads::coins = 100;
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  ClickOn(gm.botonesPersonajes[2]);
  EXPECT_TRUE(gm.pelotas[3]->activeSelf());
  EXPECT_EQ(gm.pelotas[3]->GetComponent<Ball>()->personaje, 2);
  ClickOn(gm.botonesHabilidades[0]);
  EXPECT_EQ(Ads::cantidad[0], 0);
  EXPECT_TRUE(gm.activarHabil1);
  ClickOn(gm.botonShop);
  ASSERT_TRUE(gm.shop->activeSelf());
  ClickOn(gm.botonesHabilidadesShop[4]);
  EXPECT_EQ(Ads::cantidad[4], 2);
  EXPECT_EQ(Ads::coins, 100 - Config().costosHabilidades[4].costo);
}

TEST_F(Wiring, PauseAndActionButtonsCallTheirOperations) {
  CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
  ClickOn(GameObject::Find("Boton pausa")->GetComponent<Button>());
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
  ClickOn(GameObject::Find("Seguir")->GetComponent<Button>());
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(gm.pause->activeSelf());

  // Win, then action button 2 opens the result screen and button 0 the next level.
  KillAllEnemies();
  StepSeconds(1.6f);
  ClickOn(gm.botonActivables[2]);
  EXPECT_TRUE(gm.hudScore2->gameObject().activeSelf());
  StepSeconds(1.5f);
  ClickOn(gm.botonActivables[0]);
  EXPECT_EQ(LevelManager::nivel, 2);
  StepSeconds(2);
  // Restart and exit sit on buttons 1 and 3 (shown after a loss or on the result screen).
  gm.score = 5;
  Rect(gm.botonActivables[1])->anchoredPosition.y = 100;
  ClickOn(gm.botonActivables[1]);
  EXPECT_EQ(gm.score, 0);
  EXPECT_EQ(LevelManager::nivel, 2);
  Rect(gm.botonActivables[3])->anchoredPosition.x = 130;
  gm.botonActivables[3]->SetInteractable(true);
  ClickOn(gm.botonActivables[3]);
  EXPECT_EQ(LevelManager::nivel, 0);
  Step(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
}
}  // namespace

namespace {
// Indices the scene or the data get wrong stop the operation with an authoring error and
// change nothing; they never read past an array.
TEST_F(PowerUps, OutOfRangeIndicesStopTheOperation) {
  CanvasGameManager& gm = Loaded({1, 1, 1, 1, 1}, 100);
  // Level 1's queue has six entries, but only four character buttons exist.
  ASSERT_GT(Level(kTerrainLevel).tipoDePersonajes.size(), 4u);
  const int kindBefore = gm.pelotas[3]->GetComponent<Ball>()->tipoDeHabilidad;
  for (int tipo : {5, 0, -1}) {
    SCOPED_TRACE(tipo);
    const int errors = AuthoringErrorCount();
    gm.BotonesPersonajes(tipo);  // no button has these numbers: only a call reaches the handler
    EXPECT_EQ(AuthoringErrorCount(), errors + 1);
    EXPECT_EQ(gm.pelotas[3]->GetComponent<Ball>()->tipoDeHabilidad, kindBefore);
    EXPECT_FALSE(gm.botonesPersonajes[0]->interactable());  // still the loaded one
  }
  for (int tipo : {0, 6}) {
    SCOPED_TRACE(tipo);
    const int errors = AuthoringErrorCount();
    gm.TipoDeHabilidades(tipo);
    gm.ComprarHabilidades(tipo);
    EXPECT_EQ(AuthoringErrorCount(), errors + 2);
  }
  EXPECT_EQ(Ads::cantidad, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(Ads::coins, 100);
}

TEST_F(PowerUps, TheBigCharacterWithoutACurrentProjectileKeepsItsCharge) {
  CanvasGameManager& gm = Loaded({0, 1, 0, 0, 0});
  for (int tipo = 1; tipo <= 4; ++tipo) LoadAndLaunch(tipo);
  ASSERT_EQ(gm.spawn, 0);
  const int errors = AuthoringErrorCount();
  // The handler's own rule: with every character launched no press reaches it.
  gm.TipoDeHabilidades(2);
  EXPECT_EQ(AuthoringErrorCount(), errors + 1);
  EXPECT_EQ(Ads::cantidad[1], 1);
  EXPECT_FALSE(SaveFileExists());
}
}  // namespace
