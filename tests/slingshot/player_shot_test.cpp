// A player's first shot on the game's own level 1: tap a character button, drag the character
// back, release, and it flies into the structure.
#include "content/content_loader.h"
#include "platform/core/assets.h"
#include "platform/present/render_system.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprites.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tests/engine_fixture.h"
#include "tests/slingshot/slingshot_fixture.h"

namespace slingshot_test {
namespace {

class PlayerShotTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(1280, 720);
    Audio::Init(AudioOutput::kSilent);
    Time::timeScale = 1;
    RenderSystem::Install();  // widgets take their clicks through it, as in the game
    Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
    SceneManager::Clear();
    RegisterGameScenes();
    ASSERT_TRUE(LoadGameContent());
  }
  void TearDown() override {
    EngineTest::TearDown();
    Content::Install(nullptr);
    Sprites::Clear();  // the scene's pictures
    SceneManager::Clear();
    TemplateRegistry::Clear();
    LevelManager::nivel = 1;
  }
  static Rigidbody2D& Body(Ball& b) { return *b.gameObject().GetComponent<Rigidbody2D>(); }
  static void Tap(Vector2 px) {
    Input::Press(px);
    Engine::RunFrame(1.0f / 60.0f);
    Input::Release(px);
    Engine::RunFrame(1.0f / 60.0f);
  }
  // Screen pixel of a widget's centre: the character bar sits at the bottom centre of a
  // 1920 x 1080 canvas scaled to 1280 x 720.
  static Vector2 CharacterButton(const CanvasGameManager& gm, int i) {
    const float scale = 720.0f / 1080.0f;
    const RectTransform* bar = gm.hudPersonajes;
    const RectTransform* b =
        gm.botonesPersonajes[static_cast<size_t>(i)]->gameObject().GetComponent<RectTransform>();
    return {640 + b->anchoredPosition.x * scale,
            (bar->anchoredPosition.y + b->anchoredPosition.y) * scale};
  }
};

TEST_F(PlayerShotTest, TapDragReleaseFliesIntoTheStructure) {
  LevelManager::nivel = 1;
  SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
  StepSeconds(3);
  CanvasGameManager& gm = *CanvasGameManager::gm;
  const Vector2 at = CharacterButton(gm, 0);
  Tap(at);
  Ball& ball = *gm.pelotas[3]->GetComponent<Ball>();
  ASSERT_TRUE(ball.isPickable) << "the character button loads the character";
  ASSERT_TRUE(ball.gameObject().activeSelf());
  StepSeconds(2);  // the camera glides to the slingshot

  const Vector2 anchor = ball.anchorPos;
  auto px = [](Vector2 w) { return Camera::main()->WorldToScreenPoint({w.x, w.y, 0}).xy(); };
  Input::Press(px(anchor));
  Step(1);
  for (int i = 1; i <= 10; ++i) {
    Input::MoveTo(
        px(anchor + Vector2{-0.3f * static_cast<float>(i), -0.1f * static_cast<float>(i)}));
    Step(1);
  }
  EXPECT_TRUE(gm.line->enabled());
  Input::Release(px(anchor + Vector2{-3, -1}));
  Step(1);
  ASSERT_EQ(gm.spawn, 3) << "a full pull launches";
  EXPECT_GT(Body(ball).velocity().x, 20);
  // The structure of level 1 stands right of the slingshot; the character reaches it.
  float furthest = ball.transform().position().x;
  for (int i = 0; i < 180; ++i) {
    Step(1);
    furthest = std::max(furthest, ball.transform().position().x);
  }
  EXPECT_GT(furthest, anchor.x + 20);
}

}  // namespace
}  // namespace slingshot_test
