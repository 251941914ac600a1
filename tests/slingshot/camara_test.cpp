// The gameplay camera: opening zoom, limits, pan, wheel and pinch zoom, follow.
#include "tests/slingshot/slingshot_fixture.h"

namespace slingshot_test {
namespace {

class CamaraTest : public SlingshotTest {
 protected:
  static Camara& Cam() { return *Camara::camara; }
  static float Size() { return Cam().mainCamera->orthographicSize; }
  static float X() { return Cam().transform().position().x; }
  // Lower limit for the slingshot at kHonda and the current size.
  static float Lower() { return kHonda.x - 7 + (Size() * 1.5f - 12); }
  static void Wheel(float notches) {
    Input::FeedWheel(notches);
    Step(1);
  }
  static void ExpectFixedHeight() {
    EXPECT_FLOAT_EQ(Cam().transform().position().y, -0.7f);
    EXPECT_FLOAT_EQ(Cam().transform().position().z, -10);
  }
};

TEST_F(CamaraTest, OpeningZoomsToTheLevelSizeAndGivesControlAt2Seconds) {
  struct Case {
    float sizeCamera, settled;
  };
  for (const Case c : {Case{13, 13}, Case{20, 16}, Case{10, 12}}) {
    SCOPED_TRACE(c.sizeCamera);
    Engine::Reset();
    level_->sizeCamera = c.sizeCamera;
    SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
    Step(1);
    ASSERT_NE(Camara::camara, nullptr);
    // Presses during the opening do nothing.
    Input::Press({100, 360});
    StepSeconds(1.0f);
    EXPECT_NEAR(X(), kHomeX, 1e-3f);
    EXPECT_NEAR(Size(), 11, 1e-3f);
    EXPECT_FALSE(Cam().activador2);
    Input::MoveTo({1000, 360});
    StepSeconds(0.9f);  // 1.9 s
    EXPECT_NEAR(X(), kHomeX, 1e-3f);
    EXPECT_FALSE(Cam().activador);
    Input::Release({1000, 360});
    StepSeconds(0.2f);  // 2.1 s
    EXPECT_TRUE(Cam().activador);
    EXPECT_TRUE(Cam().activador2);
    StepSeconds(0.4f);  // 2.5 s: the size tween is over, the zoom step clamps it
    EXPECT_NEAR(Size(), c.settled, 1e-3f);
    ExpectFixedHeight();
  }
}

TEST_F(CamaraTest, PanSlidesByTheHeldOffsetUntilTheLowerLimit) {
  Open();
  ASSERT_NEAR(X(), kHomeX, 1e-3f);
  Input::Press({640, 360});
  Step(1);
  EXPECT_FALSE(Cam().activador);         // a press stops the follow at once
  Input::MoveTo({640 + 1280 / 4, 360});  // a quarter of the screen to the right
  Step(1);
  EXPECT_NEAR(X(), kHomeX - 0.25f, 1e-4f);
  Step(1);
  EXPECT_NEAR(X(), kHomeX - 0.5f, 1e-4f);
  Step(200);
  EXPECT_NEAR(X(), Lower(), 1e-4f);
  EXPECT_NEAR(X(), -18, 1e-4f);
  ExpectFixedHeight();
  // And back to the right, no further than the home point.
  Input::MoveTo({0, 0});
  Step(200);
  EXPECT_NEAR(X(), kHomeX, 1e-4f);
  ExpectFixedHeight();
}

TEST_F(CamaraTest, ZoomingOutMovesTheLowerLimitRight) {
  Open();
  Input::Press({640, 360});
  Step(1);
  Input::MoveTo({1280, 360});
  Step(300);
  Input::Release({1280, 360});
  Step(1);
  ASSERT_NEAR(X(), -18, 1e-4f);
  Wheel(-10);  // one unit out
  EXPECT_NEAR(Size(), 13, 1e-4f);
  EXPECT_NEAR(X(), -16.5f, 1e-4f);
  Wheel(-50);
  EXPECT_NEAR(Size(), 16, 1e-4f);
  EXPECT_NEAR(X(), kHonda.x + 5, 1e-4f);
  Wheel(80);
  EXPECT_NEAR(Size(), 12, 1e-4f);
}

TEST_F(CamaraTest, PinchWithTwoTouchesOnly) {
  Open();
  Wheel(-20);
  ASSERT_NEAR(Size(), 14, 1e-4f);
  Input::FeedTouchDown(0, {500, 360});
  Input::FeedTouchDown(1, {700, 360});
  Step(1);
  Input::FeedTouchMove(0, {490, 360});
  Input::FeedTouchMove(1, {710, 360});  // 200 -> 220 pixels apart
  Step(1);
  EXPECT_NEAR(Size(), 13, 1e-4f);
  EXPECT_FALSE(Cam().activador);
  Input::FeedTouchUp(0, {490, 360});
  Input::FeedTouchUp(1, {710, 360});
  Step(2);

  // Three fingers: no zoom.
  for (int i = 0; i < 3; ++i) Input::FeedTouchDown(i, {400.0f + static_cast<float>(100 * i), 360});
  Step(1);
  for (int i = 0; i < 3; ++i) Input::FeedTouchMove(i, {300.0f + static_cast<float>(200 * i), 360});
  Step(1);
  EXPECT_NEAR(Size(), 13, 1e-4f);
}

TEST_F(CamaraTest, InAnUprightWindowTheBarsNeitherPanNorPinch) {
  // 720x1280 shows a 16:10 view 450 px high between bars of 415 px, whatever the camera asks.
  Screen::SetMinimumAspect(1.6f);
  Screen::SetSize(720, 1280);
  struct Reset {
    ~Reset() { Screen::SetMinimumAspect(0); }
  } reset;
  Open();
  Screen::SetMinimumAspect(1.6f);
  ASSERT_EQ(Screen::viewHeight, 450);
  ASSERT_NEAR(X(), kHomeX, 1e-3f);
  // Held in the bar below the view and dragged along it, then up into the view: nothing.
  Input::Press({360, 200});
  Step(1);
  EXPECT_TRUE(Cam().activador) << "a press in a bar does not stop the follow";
  Input::MoveTo({540, 200});
  Step(5);
  Input::MoveTo({540, 640});
  Step(5);
  EXPECT_FLOAT_EQ(X(), kHomeX);
  Input::Release({540, 640});
  Step(1);
  // Two fingers closing by 20 px, from 220 px apart, at height y; they stay down.
  auto closePinch = [](float y) {
    Input::FeedTouchDown(0, {250, y});
    Input::FeedTouchDown(1, {470, y});
    Step(1);
    Input::FeedTouchMove(0, {260, y});
    Input::FeedTouchMove(1, {460, y});
    Step(1);
  };
  // In the bar above the view: no zoom.
  closePinch(1100);
  EXPECT_FLOAT_EQ(Size(), kSizeCamera);
  Input::FeedTouchUp(0, {260, 1100});
  Input::FeedTouchUp(1, {460, 1100});
  Step(2);
  // The same inside the view: a quarter of the view's width pans by a quarter of a unit, and
  // closing the fingers by 20 px zooms out by one.
  Input::Press({360, 640});
  Step(1);
  EXPECT_FALSE(Cam().activador);
  Input::MoveTo({360 + 720 / 4, 640});
  Step(1);
  EXPECT_NEAR(X(), kHomeX - 0.25f, 1e-4f);
  Input::Release({360 + 720 / 4, 640});
  Step(1);
  closePinch(640);
  EXPECT_NEAR(Size(), kSizeCamera + 1, 1e-4f);
}

TEST_F(CamaraTest, WithoutControlNothingPansOrZooms) {
  Open();
  Cam().activador2 = false;
  const float x = X();
  Input::Press({640, 360});
  Input::MoveTo({1000, 360});
  Step(20);
  Input::FeedWheel(-10);
  Step(1);
  EXPECT_FLOAT_EQ(X(), x);
  EXPECT_FLOAT_EQ(Size(), kSizeCamera);
  Cam().activador2 = true;
  Time::timeScale = 0.99f;
  Step(5);
  EXPECT_FLOAT_EQ(X(), x);
}

TEST_F(CamaraTest, AimsFromTheViewNearestHomeThatShowsTheSlingshotThenFollowsTheFlight) {
  // Loaded, the view reaches toward the home point as far as it can while the slingshot and a
  // full pull (2.5 and a hand's width) still show at its left; a nearer home is reached.
  const float halfWidth = kSizeCamera * 1280.0f / 720.0f;
  struct Case {
    float homeX, aimedX;
  };
  for (const Case c : {Case{kHomeX, kAnchor.x - 3.5f + halfWidth}, Case{-5, -5}}) {
    SCOPED_TRACE(c.homeX);
    level_->camaraInicial = {c.homeX - 5, 0, 0};
    Open();
    // A pan to the lower limit first: loading brings the view back toward the structure.
    Input::Press({640, 360});
    Step(1);
    Input::MoveTo({1280, 360});
    Step(200);
    Input::Release({1280, 360});
    Step(1);
    ASSERT_NEAR(X(), Lower(), 1e-3f);
    Ball& ball = Load(1);
    EXPECT_NEAR(X(), c.aimedX, 0.05f);
    const float aimed = X();
    ClearTheWorld();
    Shoot({-2.5f, -0.5f});
    StepSeconds(0.3f);
    EXPECT_TRUE(Cam().activador);
    ASSERT_LT(ball.transform().position().x, aimed);
    EXPECT_NEAR(X(), aimed, 0.01f) << "the view waits for the character coming in from the left";
    StepSeconds(1.3f);
    EXPECT_GT(ball.transform().position().x, aimed);
    EXPECT_GT(X(), aimed);
    EXPECT_LT(X(), ball.transform().position().x);  // eased, a little behind
    ExpectFixedHeight();
    StepSeconds(3);
    EXPECT_NEAR(X(), c.homeX, 1e-3f);  // the character flew past the home point
    ExpectFixedHeight();
  }
}

// The follow's smoothing keeps its speed from frame to frame; a restart starts it from rest, so
// the view glides to the slingshot as it did in the first attempt, not swung by the last flight.
TEST_F(CamaraTest, AfterARestartTheFirstLoadGlidesAsInTheFirstAttempt) {
  Open();
  auto glide = [this] {
    ClickOn(gm_->botonesPersonajes[0]);
    std::vector<float> xs;
    for (int i = 0; i < 40; ++i) {
      Step(1);
      xs.push_back(X());
    }
    return xs;
  };
  const std::vector<float> first = glide();
  StepSeconds(3);
  ClearTheWorld();
  Shoot({-2.5f, -0.5f});
  StepSeconds(1.5f);
  ASSERT_GT(std::fabs(Cam().currentVelocity), 1.0f) << "the flight's follow has a speed";
  ClickOn(*GameObject::Find("Boton pausa"));
  ClickOn(*GameObject::Find("Reiniciar"));
  StepSeconds(2.6f);  // the opening
  EXPECT_EQ(glide(), first);
}

TEST_F(CamaraTest, CamaraPosicionFinalGoesHomeInOneSecond) {
  Open();
  Load(1);
  ASSERT_LT(X(), kHomeX - 5);
  Cam().CamaraPosicionFinal();
  EXPECT_FALSE(Cam().activador);
  EXPECT_FALSE(Cam().activador2);
  StepSeconds(0.5f);
  EXPECT_LT(X(), kHomeX - 0.5f);
  StepSeconds(0.55f);
  EXPECT_NEAR(X(), kHomeX, 1e-3f);
}

}  // namespace
}  // namespace slingshot_test
