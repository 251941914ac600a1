// What the panels and controls of a level tell the player, reached as a player reaches them:
// the hint a tap on a dimmed control shows, the coins a win earned shown beside the balance
// (the amount that was paid), what the lose panel says, and a change of level that never shows
// the old level's pieces under the new level's name.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "content/niveles_so.h"
#include "content/texts.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/level_change_curtain.h"
#include "services/ads.h"
#include "tests/screens/game_fixture.h"
#include "tools/screen_tour/screen_tour.h"

namespace {
using screen_tour::FindActive;
using screen_tour::RunSeconds;
using screen_tour::Stop;

class Panels : public GameTest {
 protected:
  // The active widget of that name (below the active object `under`, when given).
  static GameObject* Find(const std::string& name, const std::string& under = "") {
    if (under.empty()) return FindActive(name);
    GameObject* parent = FindActive(under);
    for (const auto& o : World::Get().objects())
      if (parent && !o->IsDestroyed() && o->name() == name && o->activeInHierarchy() &&
          o->transform().IsChildOf(parent->transform()))
        return o.get();
    return nullptr;
  }
  // A finger's tap at the middle of the widget, whatever it would reach (a dimmed button too).
  static void TapAt(const std::string& name, const std::string& under = "") {
    GameObject* go = Find(name, under);
    ASSERT_NE(go, nullptr) << name;
    UI::Layout();
    const Vector2 at = go->GetComponent<RectTransform>()->screenRect().center();
    Input::Press(at);
    RunSeconds(1.0f / 60);
    Input::Release(at);
    RunSeconds(1.0f / 60);
  }
  static std::string Toast() {
    GameObject* plate = FindActive("Aviso");
    if (!plate) return "(no hint)";
    return plate->GetComponentInChildren<Text>()->text;
  }
  static std::string TextOf(const std::string& name, const std::string& parent) {
    GameObject* go = Find(name, parent);
    return go ? go->GetComponent<Text>()->text : "(no " + name + ")";
  }
};

TEST_F(Panels, ATapOnADimmedControlSaysWhyAndDoesNothingElse) {
  struct Case {
    const char* what;
    std::function<void()> reach;  // the player's way to the control, then the tap
    const char* tapped;
    const char* under;
    TextId hint;
    std::string place;  // the hint's {0}
  };
  const std::vector<Case> cases = {
      {"the shop before a character is loaded", [] { Visit(Stop::kJuego); }, "Boton tienda", "",
       TextId::kHintPickCharacter, ""},
      {"a power-up with charges before a character is loaded",
       [] {
         Ads::cantidad[2] = 1;
         Visit(Stop::kJuego);
       },
       "Habilidad 3", "", TextId::kHintPickCharacter, ""},
      {"a power-up without charges",
       [] {
         Visit(Stop::kJuego);
         Tap("Boton personaje 1");
         RunSeconds(0.5f);
       },
       "Habilidad 1", "", TextId::kHintNoCharges, ""},
      {"a power-up already in effect",
       [] {
         Ads::cantidad[0] = 2;
         Visit(Stop::kJuego);
         Tap("Boton personaje 1");
         RunSeconds(0.5f);
         Tap("Habilidad 1");
       },
       "Habilidad 1", "", TextId::kHintInEffect, ""},
      {"a charge the balance cannot pay",
       [] {
         Ads::coins = 3;
         Visit(Stop::kTienda);
       },
       "Comprar 1", "Tienda", TextId::kHintMoreCoins, "7"},
      {"a charge the debt of an edited save cannot pay",
       [] {
         Ads::coins = std::numeric_limits<int32_t>::min();
         Visit(Stop::kTienda);
       },
       "Comprar 1", "Tienda", TextId::kHintMoreCoins, "2147483658"},
      {"a level not yet open", [] { Visit(Stop::kNiveles); }, "Nivel 2", "Niveles",
       TextId::kHintLevelLocked, ""},
      {"a world not yet open", [] { Visit(Stop::kMundos); }, "Mundo 3", "",
       TextId::kHintWorldLocked, "140"},
  };
  for (Language language : kLanguages) {
    ASSERT_TRUE(Texts::Use(language));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + std::string(LanguageCode(language)));
      Ads::ResetProgressState();
      c.reach();
      const int32_t coins = Ads::coins;
      const auto charges = Ads::cantidad;
      const bool shopOpen = FindActive("Tienda") != nullptr;
      EXPECT_EQ(Toast(), "(no hint)");
      TapAt(c.tapped, c.under);
      EXPECT_EQ(Toast(), Texts::Format(c.hint, {c.place}));
      EXPECT_EQ(Ads::coins, coins);
      EXPECT_EQ(Ads::cantidad, charges);
      EXPECT_EQ(FindActive("Tienda") != nullptr, shopOpen);
      RunSeconds(3);
      EXPECT_EQ(Toast(), "(no hint)") << "the hint goes by itself";
    }
  }
}

TEST_F(Panels, AControlThatWorksShowsNoHint) {
  Visit(Stop::kJuego);
  Tap("Boton personaje 1");
  RunSeconds(0.5f);
  TapAt("Boton tienda");
  EXPECT_NE(FindActive("Tienda"), nullptr);
  EXPECT_EQ(Toast(), "(no hint)");
}

TEST_F(Panels, TheResultPanelShowsTheCoinsThisLevelPaidBesideTheNewBalance) {
  struct Case {
    int32_t score;  // at the win
    int32_t paid;
  };
  for (const Case c : {Case{39999, 1}, Case{45000, 3}, Case{50000, 6}}) {
    SCOPED_TRACE(c.score);
    Ads::ResetProgressState();
    Ads::coins = 20;
    Visit(Stop::kGanar);
    CanvasGameManager::gm->score = c.score;  // what the structure's fall gave
    Tap("Boton continuar");
    RunSeconds(3);
    EXPECT_EQ(Ads::coins, 20 + c.paid);
    EXPECT_EQ(TextOf("Cantidad", "Ganadas"), "+" + std::to_string(c.paid));
    EXPECT_NE(FindActive("Ganadas"), nullptr);
    EXPECT_EQ(CanvasGameManager::gm->coinsTextWinner->text, std::to_string(20 + c.paid));
  }
}

TEST_F(Panels, TheLosePanelSaysHowManyEnemiesStand) {
  Visit(Stop::kPerdiste);
  const int standing = CanvasGameManager::gm->enemigos->childCount();
  ASSERT_GE(standing, 1);
  EXPECT_EQ(TextOf("Enemigos", "Perdiste"),
            standing == 1 ? Texts::Get(TextId::kEnemyLeft)
                          : Texts::Format(TextId::kEnemiesLeft, {std::to_string(standing)}));
  EXPECT_EQ(TextOf("Titulo", "Perdiste"), Texts::Get(TextId::kLoseTitle));
}

TEST_F(Panels, TheNewLevelsNameNeverShowsOverTheOldLevelsPieces) {
  Visit(Stop::kResultado);
  const CanvasGameManager& gm = *CanvasGameManager::gm;
  const ObjectPool& pool = *gm.objectPooling;
  const auto* curtain = FindActive("Canvas")->GetComponent<LevelChangeCurtain>();
  ASSERT_NE(curtain, nullptr);
  const std::string newName = Texts::Format(TextId::kLevelLabel, {"1", "2"});
  ASSERT_NE(TextOf("Numero de nivel", "Hud puntos"), newName);

  Tap("Boton siguiente nivel");
  const NivelesSo& next = *gm.NivelActual();
  // A piece shown is one of the new level's, at its place there.
  auto misplaced = [](const std::vector<GameObject*>& list, auto placeOf, size_t count) {
    for (size_t i = 0; i < list.size(); ++i) {
      const GameObject* piece = list[i];
      if (!piece || !piece->activeInHierarchy()) continue;
      if (i >= count) return true;
      if ((piece->transform().position().xy() - placeOf(i).xy()).magnitude() > 0.5f) return true;
    }
    return false;
  };
  int uncoveredWithNewName = 0;
  for (int frame = 0; frame < 240; ++frame) {
    const bool newNameShown =
        TextOf("Numero de nivel", "Hud puntos") == newName || TextOf("Nivel", "Cortina") == newName;
    if (newNameShown && !curtain->covering()) {
      ++uncoveredWithNewName;
      EXPECT_FALSE(misplaced(
          pool.listBloques, [&](size_t i) { return next.posicioneses[i].posicionesObjectos; },
          next.posicioneses.size()))
          << "frame " << frame;
      EXPECT_FALSE(misplaced(
          pool.listEnemigos,
          [&](size_t i) { return next.posicionesEnemigos[i].posicionesEnemigos; },
          next.posicionesEnemigos.size()))
          << "frame " << frame;
    }
    RunSeconds(1.0f / 60);
  }
  // The change is over: the new level is live, named, and not covered.
  EXPECT_FALSE(gm.CambiandoDeNivel());
  EXPECT_FALSE(curtain->covering());
  EXPECT_EQ(TextOf("Numero de nivel", "Hud puntos"), newName);
  EXPECT_GT(uncoveredWithNewName, 0);
}

}  // namespace
