// The HUD over the opening view: a box moved under each widget shown in play is counted and
// named with that widget, one a pixel clear of the ability button is not, a broken piece no
// longer counts, and the view and the camera are left as they were.
#include "solver/hud_cover.h"

#include <gtest/gtest.h>

#include <string>

#include "content/game_content.h"
#include "content/niveles_so.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "play_shared/hud_layout.h"
#include "scripted_play/scripted_game.h"
#include "slingshot/ball.h"
#include "solver/stability.h"
#include "tests/solver/solver_fixture.h"

namespace {

using namespace solver_test;

constexpr int kWidth = 1920, kHeight = 1080;

// The one-enemy level with a fixed wooden box near the slingshot, clear of every widget.
nlohmann::json WithBox() {
  nlohmann::json l = SolverAssets::Level("one_shot");
  l["posicioneses"] = {{{"posicionesObjectos", {-4, -4.485, 0}},
                        {"rotacionesObjectosZ", 0},
                        {"sizeObjectos", {1, 1, 1}},
                        {"isKinematic", true},
                        {"tipoDeBloque", 0},
                        {"congelarRotacionZ", false}}};
  return l;
}
constexpr int kWithBox = 4;

class HudCoverTest : public SolverContentTest {
 protected:
  HudCoverTest() : SolverContentTest({WithBox()}) {}
  void SetUp() override {
    SolverContentTest::SetUp();
    ASSERT_TRUE(game_.Start({.level = kWithBox, .seed = 1, .dt = kSolverDt}));
    game_.StepSeconds(4);  // the pieces have come in and the HUD has slid in
  }
  void TearDown() override {
    game_.Stop();
    SolverContentTest::TearDown();
  }

  static CanvasGameManager& Gm() { return *CanvasGameManager::gm; }
  static GameObject& Box() { return *Gm().objectPooling->listBloques.at(0); }

  // The world point seen at screen pixel `pixel` in the level's home view at 16:9 (the view
  // and the camera are put back after).
  static Vector2 HomeWorldPoint(Vector2 pixel) {
    Camera& camera = *Camera::main();
    const Vector3 at = camera.transform().position();
    const float size = camera.orthographicSize;
    const int w = Screen::width, h = Screen::height;
    const NivelesSo& nivel = *Gm().NivelActual();
    Screen::SetSize(kWidth, kHeight);
    camera.transform().SetPosition({nivel.camaraInicial.x + 5, -0.7f, at.z});
    camera.orthographicSize = nivel.sizeCamera;
    const Vector3 world = camera.ScreenToWorldPoint({pixel.x, pixel.y, 0});
    camera.transform().SetPosition(at);
    camera.orthographicSize = size;
    Screen::SetSize(w, h);
    return {world.x, world.y};
  }
  // A widget's rect laid out at 16:9.
  static Rect RectAt16x9(const RectTransform& widget) {
    const int w = Screen::width, h = Screen::height;
    Screen::SetSize(kWidth, kHeight);
    UI::Layout();
    const Rect r = widget.screenRect();
    Screen::SetSize(w, h);
    UI::Layout();
    return r;
  }
  // Moves the box (fixed, 1 x 1) so that its centre is at `at`, and lets one step place it.
  void MoveBox(Vector2 at) {
    Box().GetComponent<Rigidbody2D>()->SetKinematic(true);
    Box().transform().SetPosition({at.x, at.y, 0});
    game_.Step(1);
  }
  static const RectTransform& AbilityButton() {
    return *hud_layout::RectOf(Gm().pelotas[0]->GetComponent<Ball>()->botonHabilidad);
  }

  ScriptedGame game_;
};

TEST_F(HudCoverTest, APieceUnderAWidgetIsCountedWithItsName) {
  ASSERT_EQ(MeasureHudCover(kWidth, kHeight).pieces, 0) << MeasureHudCover(kWidth, kHeight).first;
  const struct {
    const char* widget;
    const RectTransform* rect;
  } cases[] = {
      {"Boton habilidad 0", &AbilityButton()},
      {"Hud", Gm().hud},
      {"Hud puntos", Gm().hudScore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widget);
    ASSERT_NE(c.rect, nullptr);
    const Rect r = RectAt16x9(*c.rect);
    MoveBox(HomeWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
    const HudCover cover = MeasureHudCover(kWidth, kHeight);
    EXPECT_EQ(cover.pieces, 1);
    EXPECT_EQ(cover.first, std::string("block 1 under ") + c.widget);
  }
}

TEST_F(HudCoverTest, APieceAPixelClearOfTheButtonIsNot) {
  const Rect r = RectAt16x9(AbilityButton());
  // The box's right edge a pixel left of the button, at the button's height.
  const Vector2 edge = HomeWorldPoint({r.x - 1, r.y + r.height * 0.5f});
  const Vector2 inside = HomeWorldPoint({r.x + 1, r.y + r.height * 0.5f});
  const float skin = 0.011f;  // the box collider's skin
  MoveBox({edge.x - 0.5f - skin, edge.y});
  EXPECT_EQ(MeasureHudCover(kWidth, kHeight).pieces, 0);
  MoveBox({inside.x - 0.5f - skin, inside.y});
  EXPECT_EQ(MeasureHudCover(kWidth, kHeight).pieces, 1);
  // Broken, it is no piece to hide any more.
  Box().GetComponent<SpriteRenderer>()->SetEnabled(false);
  EXPECT_EQ(MeasureHudCover(kWidth, kHeight).pieces, 0);
}

TEST_F(HudCoverTest, TheViewAndTheCameraAreLeftAsTheyWere) {
  Screen::SetSize(1280, 800);
  UI::Layout();
  const Camera& camera = *Camera::main();
  const Vector3 at = camera.transform().position();
  const float size = camera.orthographicSize;
  const Rect hud = Gm().hud->screenRect();
  MeasureHudCover(kWidth, kHeight);
  EXPECT_EQ(Screen::width, 1280);
  EXPECT_EQ(Screen::height, 800);
  EXPECT_EQ(camera.transform().position().x, at.x);
  EXPECT_EQ(camera.transform().position().y, at.y);
  EXPECT_EQ(camera.orthographicSize, size);
  EXPECT_EQ(Gm().hud->screenRect().width, hud.width);
  EXPECT_EQ(Gm().hud->screenRect().y, hud.y);
}

}  // namespace
