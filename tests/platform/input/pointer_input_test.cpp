// Pointer state, touches, scroll, scheduled injection and drag calls on colliders.
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "tests/platform/physics/physics_test_support.h"

namespace {

class PointerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;  // 72 pixels per unit
  }
  // Pixel of a world point for this camera.
  static Vector2 Px(float x, float y) { return {640 + x * 72, 360 + y * 72}; }
  static void Frame() { Engine::RunFrame(1.0f / 60.0f); }
  // A unit circle collider named "Target" at `at` (world units), recording the pointer calls
  // it receives.
  static CallRecorder* Target(Vector3 at = {0, 0, 0}) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition(at);
    target->AddComponent<CircleCollider2D>()->radius = 1;
    return Record(target);
  }
};

TEST_F(PointerTest, PressOnAColliderDragsEveryHeldFrameAndReleasesOnce) {
  CallRecorder* r = Target();
  Frame();

  Input::Press(Px(0.2f, 0.2f));
  Frame();
  EXPECT_EQ(r->downs, 1);
  EXPECT_EQ(r->drags, 0);
  for (int i = 0; i < 5; ++i) Frame();  // held still
  EXPECT_EQ(r->drags, 5);
  Input::MoveTo(Px(4, 3));  // off the collider
  Frame();
  EXPECT_EQ(r->drags, 6);
  Input::Release(Px(4, 3));
  Frame();
  EXPECT_EQ(r->ups, 1);
  EXPECT_EQ(r->drags, 6);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(r->downs, 1);
  EXPECT_EQ(r->drags, 6);
  EXPECT_EQ(r->ups, 1);
}

TEST_F(PointerTest, PressElsewhereSendsNothing) {
  CallRecorder* r = Target();
  Frame();
  Input::Press(Px(3, 0));
  Frame();
  Input::MoveTo(Px(0, 0));  // sliding onto it does not grab it
  for (int i = 0; i < 4; ++i) Frame();
  Input::Release(Px(0, 0));
  Frame();
  EXPECT_EQ(r->downs + r->drags + r->ups, 0);
}

TEST_F(PointerTest, ACollidersPartPastTheViewTakesNoPress) {
  // Centred on the right edge of the 1280x720 view: half of it lies past the screen.
  CallRecorder* r = Target({640.0f / 72, 0, 0});
  Frame();
  for (Vector2 outside : {Vector2{1290, 360}, Vector2{1280, 360}, Vector2{1300, 380}}) {
    Input::Press(outside);
    Frame();
    Input::Release(outside);
    Frame();
  }
  EXPECT_EQ(r->downs, 0);
  Input::Press({1270, 360});
  Frame();
  Input::Release({1270, 360});
  Frame();
  EXPECT_EQ(r->downs, 1);
}

TEST_F(PointerTest, TheBarsAroundTheWorldViewReachNoCollider) {
  // An upright 720x1280 surface shows a 16:10 view 450 high between bars of 415 px: 45 pixels
  // per unit, the camera's centre at (360, 640).
  Screen::SetMinimumAspect(1.6f);
  Screen::SetSize(720, 1280);
  auto px = [](float x, float y) { return Vector2{360 + x * 45, 640 + y * 45}; };
  ASSERT_EQ(Camera::main()->WorldToScreenPoint({2, 3, 0}).xy(), px(2, 3));
  ASSERT_EQ(Camera::main()->ScreenToWorldPoint({360, 910, 0}).xy(), Vector2(0, 6));
  // Across the view's top edge (y 5 in the world, 865 px): its upper half lies over the bar.
  CallRecorder* r = Target({0, 5, 0});
  Frame();
  struct Press {
    Vector2 at;
    bool reaches;
  };
  for (const Press& p : {Press{px(0, 5.5f), false}, Press{{360, 865}, false},
                         Press{{360, 864.5f}, true}, Press{px(0, 4.5f), true}}) {
    SCOPED_TRACE(std::to_string(p.at.y));
    const int before = r->downs;
    Input::Press(p.at);
    Frame();
    Input::Release(p.at);
    Frame();
    EXPECT_EQ(r->downs - before, p.reaches ? 1 : 0);
  }
  Screen::SetMinimumAspect(0);
  Screen::SetSize(1280, 720);
}

TEST_F(PointerTest, TriggerColliderOnABodyIsGrabbedBeforeAZoneAroundIt) {
  GameObject* zone = GameObject::Create("SonidoElastic");
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->isTrigger = true;
  box->size = {6, 6};
  GameObject* ball = Ball({0, 0}, 2.5f, /*kinematic=*/true);
  ball->GetComponent<CircleCollider2D>()->isTrigger = true;
  CallRecorder* onBall = Record(ball);
  CallRecorder* onZone = Record(zone);
  Frame();
  // The point (1, 0) lies inside both the ball (radius 2.5) and the 6 x 6 zone, and both are
  // triggers, so being a trigger cannot decide between them.
  Input::Press(Px(1, 0));
  Frame();
  Frame();
  Input::Release(Px(1, 0));
  Frame();
  EXPECT_EQ(onBall->downs, 1);
  EXPECT_EQ(onBall->drags, 1);
  EXPECT_EQ(onBall->ups, 1);
  EXPECT_EQ(onZone->downs, 0);
}

TEST_F(PointerTest, ButtonFlagsLastOneFrame) {
  Input::Press(Px(0, 0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::Release(Px(1, 1));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(Px(1, 1)));
  // A click inside one frame shows both edges.
  Input::Press(Px(0, 0));
  Input::Release(Px(0, 0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(7));  // no such button
}

TEST_F(PointerTest, ScheduledEventsApplyAtTheirFrameOrTime) {
  InputEvent down;
  down.kind = InputEvent::Kind::kMouseDown;
  down.position = Px(0, 0);
  InputEvent up = down;
  up.kind = InputEvent::Kind::kMouseUp;
  Input::ScheduleAtFrame(Time::frameCount + 3, down);
  Input::ScheduleAtTime(Time::unscaledTime + 0.1, up);  // six frames of 1/60 s
  int downFrame = -1, upFrame = -1;
  for (int i = 0; i < 10; ++i) {
    Frame();
    if (Input::GetMouseButtonDown(0)) downFrame = i;
    if (Input::GetMouseButtonUp(0)) upFrame = i;
  }
  // Indexes start at 0: the press lands in the fourth frame run and the release in the sixth, when
  // 6/60 s reach the 0.1 s asked for.
  EXPECT_EQ(downFrame, 3);
  EXPECT_EQ(upFrame, 5);
}

TEST_F(PointerTest, TouchesCarryPhaseAndMovementAndScrollLastsOneFrame) {
  Input::FeedTouchDown(1, {100, 100});
  Input::FeedTouchDown(2, {300, 100});
  Input::FeedWheel(2);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kBegan);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

  Input::FeedTouchMove(2, {320, 90});
  Input::FeedTouchMove(2, {340, 100});
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kStationary);
  Touch moved = Input::GetTouch(1);
  EXPECT_EQ(moved.phase, TouchPhase::kMoved);
  EXPECT_EQ(moved.position, Vector2(340, 100));
  // Movement is taken over the whole frame: from (300, 100) by way of (320, 90) to (340, 100)
  // gives (40, 0), not the last move's (20, 10).
  EXPECT_EQ(moved.deltaPosition, Vector2(40, 0));

  Input::FeedTouchUp(1, {100, 100});
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);  // an ended touch is seen for its last frame
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kEnded);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2());
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // With finger 1 gone, finger 2 moves down to index 0, so an index does not identify a finger
  // from frame to frame; fingerId does.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);

  // Cleared first so that the count of 1 comes from the out-of-range index alone, and again
  // afterwards so that this deliberate error is not left in the counter.
  ResetAuthoringErrorCount();
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
  EXPECT_EQ(AuthoringErrorCount(), 1);
  ResetAuthoringErrorCount();
}

TEST_F(PointerTest, ReleaseReachesAnObjectDeactivatedWhileHeldOnlyIfItIsBack) {
  CallRecorder* r = Target();
  Frame();
  Input::Press(Px(0, 0));
  Frame();
  r->gameObject().SetActive(false);
  Frame();
  Input::Release(Px(0, 0));
  Frame();
  EXPECT_EQ(r->downs, 1);
  EXPECT_EQ(r->drags, 0);
  EXPECT_EQ(r->ups, 0);
}

}  // namespace
