// A level on an upright phone (390x844) as a player meets it: the HUD lies in the bars above
// and below the world's band and answers there (pause, the character bar, the shop in the
// power-up row), the power-up row slides away and back with the top row, and a turn of the
// screen in the middle of a level puts every widget in the other arrangement and back, the
// slides where the game left them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level_play/canvas_game_manager.h"
#include "platform/ui/rect_transform.h"
#include "play_shared/hud_layout.h"
#include "slingshot/ball.h"
#include "tests/screens/game_fixture.h"
#include "tools/screen_tour/layout_snapshot.h"
#include "tools/screen_tour/screen_tour.h"

namespace {
using screen_tour::FindActive;
using screen_tour::RunSeconds;
using screen_tour::Stop;

class UprightPlay : public GameTest {
 protected:
  static Rect RectOf(const std::string& name) {
    GameObject* go = FindActive(name);
    EXPECT_NE(go, nullptr) << name;
    UI::Layout();
    return go ? go->GetComponent<RectTransform>()->screenRect() : Rect{};
  }
  static std::string ParentOf(const std::string& name) {
    GameObject* go = FindActive(name);
    const Transform* parent = go ? go->transform().parent() : nullptr;
    return parent ? parent->gameObject().name() : "(none)";
  }
  // What the layout rules find wrong on the screen as it is now.
  static std::string Problems() {
    const float margin =
        8.0f * static_cast<float>(std::min(Screen::width, Screen::height)) / 1080.0f;
    std::string all;
    for (const std::string& p : layout_check::Problems(layout_check::Snapshot(), margin, 14, 44))
      all += "\n  " + p;
    return all;
  }
  static void Turn(int w, int h) {
    Screen::SetSize(w, h);
    RunSeconds(0.1f);
  }
};

TEST_F(UprightPlay, TheHudLiesInTheBarsAroundTheWorldAndAnswersThere) {
  Screen::SetSize(390, 844);
  Visit(Stop::kJuego);
  ASSERT_LT(Screen::viewHeight, Screen::height / 2);
  for (const char* name : {"Boton pausa", "Boton tienda", "Habilidad 1", "Boton personaje 1"}) {
    SCOPED_TRACE(name);
    const Vector2 at = RectOf(name).center();
    EXPECT_TRUE(Screen::Contains(at));
    EXPECT_FALSE(Screen::InView(at)) << "in a bar, clear of the world";
  }
  // Loads a character from the bar below the world, opens the shop in the row above it.
  Tap("Boton personaje 1");
  RunSeconds(1);
  const Ball* loaded = CanvasGameManager::gm->CurrentProjectile()
                           ? CanvasGameManager::gm->CurrentProjectile()->GetComponent<Ball>()
                           : nullptr;
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->isPickable);
  Tap("Boton tienda");
  RunSeconds(0.2f);
  EXPECT_NE(FindActive("Tienda"), nullptr);
  Tap("Cerrar");
  RunSeconds(0.2f);
  EXPECT_EQ(FindActive("Tienda"), nullptr);
  // The pause hides the top row, and the power-up row with it, until play goes on.
  Tap("Boton pausa");
  RunSeconds(0.2f);
  EXPECT_NE(FindActive("Pausa"), nullptr);
  EXPECT_EQ(FindActive("Fila habilidades"), nullptr);
  Tap("Seguir");
  RunSeconds(0.2f);
  EXPECT_EQ(FindActive("Pausa"), nullptr);
  EXPECT_NE(FindActive("Fila habilidades"), nullptr);
}

TEST_F(UprightPlay, ThePowerUpRowLeavesTheScreenWithTheTopRow) {
  Screen::SetSize(390, 844);
  for (Stop stop : {Stop::kResultado, Stop::kPerdiste}) {
    SCOPED_TRACE(static_cast<int>(stop));
    Visit(stop);
    GameObject* row = FindActive("Fila habilidades");
    if (row == nullptr) continue;  // hidden outright is gone too
    UI::Layout();
    EXPECT_GE(row->GetComponent<RectTransform>()->screenRect().y,
              static_cast<float>(Screen::height))
        << "wholly past the screen's top";
  }
}

TEST_F(UprightPlay, ATurnOfTheScreenSwapsTheArrangementAndKeepsTheSlides) {
  Screen::SetSize(390, 844);
  Visit(Stop::kJuego);
  ASSERT_EQ(ParentOf("Barra habilidades"), "Fila habilidades");
  RectTransform& bar = *CanvasGameManager::gm->hudPersonajes;
  ASSERT_FLOAT_EQ(bar.anchoredPosition.y, hud_layout::kBarShownY);
  const float restartY =
      hud_layout::RectOf(CanvasGameManager::gm->botonActivables[1])->anchoredPosition.y;

  Turn(844, 390);
  EXPECT_EQ(ParentOf("Barra habilidades"), "Hud");
  EXPECT_EQ(ParentOf("Boton tienda"), "Hud");
  EXPECT_EQ(FindActive("Fila habilidades"), nullptr);
  EXPECT_FLOAT_EQ(bar.anchoredPosition.y, hud_layout::kBarShownY);
  EXPECT_FLOAT_EQ(bar.anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(hud_layout::RectOf(CanvasGameManager::gm->botonActivables[1])->anchoredPosition.y,
                  restartY);
  EXPECT_EQ(Problems(), "");

  Turn(390, 844);
  EXPECT_EQ(ParentOf("Barra habilidades"), "Fila habilidades");
  EXPECT_NE(FindActive("Fila habilidades"), nullptr);
  EXPECT_FLOAT_EQ(bar.anchoredPosition.y, hud_layout::kBarShownY);
  EXPECT_EQ(Problems(), "");
  Tap("Boton pausa");
  RunSeconds(0.2f);
  EXPECT_NE(FindActive("Pausa"), nullptr);
}

}  // namespace
