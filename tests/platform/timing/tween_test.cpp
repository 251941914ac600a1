// Tweens: end values, timing in scaled time, loops, punch, timelines, kill and owner death.
#include "platform/timing/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/engine_fixture.h"

namespace {
// 1/64 s is exact in binary, so frame counts below are exact tween times.
constexpr float kExactDt = 1.0f / 64.0f;

// A one-second float tween owned by `owner` that only counts its writes.
TweenHandle CountWrites(ObjectHandle owner, int& writes) {
  // At kExactDt the tween lasts 64 ticks, so tests that step less than that see one write per tick
  // and no completion. The counter is captured by reference and must outlive the ticking of the
  // tween.
  return Tweens::Float(
      owner, [] { return 0.0f; }, [&writes](float) { ++writes; }, 1, 1);
}

// SetUp gives each test a new object_ as its usual target. The tests that call Engine::Reset in a
// loop create their own object after it and must not go back to object_ or tr(), which belong to
// the world before the reset.
class TweenTest : public EngineTest {
 protected:
  GameObject* object_ = nullptr;
  Transform& tr() { return object_->transform(); }
  void SetUp() override {
    EngineTest::SetUp();
    object_ = GameObject::Create("target");
  }
};

struct TimingCase {
  float timeScale;
  int finishFrame;  // frame (1-based) on which a 1 s tween completes; -1: never
};

// One test body serves the normal, slowed and stopped clocks. The expected frame comes with the
// case, so another time scale needs just another TimingCase.
class TweenTimingTest : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

// Checks the frame before the expected one as well as the frame itself, so finishing early fails
// just like finishing late. At scale 0.99, 60 frames give 0.99 s and the 61st passes 1 s. 1/60 is
// not exact in binary, so the case at scale 1 also demands that rounding does not push the end to
// frame 61.
TEST_P(TweenTimingTest, MoveReachesItsEndOnTheRightFrame) {
  const TimingCase c = GetParam();
  Time::timeScale = c.timeScale;
  int completed = 0;
  Tweens::Move(tr(), {10, -4, 0}, 1.0f).OnComplete([&] { ++completed; });
  // A tween that never ends has no frame to aim at; 180 frames are three unscaled seconds, three
  // times its duration.
  int frames = c.finishFrame > 0 ? c.finishFrame : 180;
  Step(frames - 1);
  EXPECT_EQ(completed, 0);
  if (c.finishFrame < 0) {
    Step(1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tr().position(), Vector3(0, 0, 0));
    return;
  }
  EXPECT_LT(tr().position().x, 10.0f);
  Step(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tr().position(), Vector3(10, -4, 0));  // exactly, no snapping or rounding
  // Stepping on past the end shows that the completion callback fires once and not again on later
  // ticks.
  Step(30);
  EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TweenTimingTest,
                         ::testing::Values(TimingCase{1.0f, 60},
                                           // 1 % slower: 60.6 frames of 1/60 s.
                                           TimingCase{0.99f, 61}, TimingCase{0.0f, -1}));

// No SetEase here. Half-way through, out-quad gives 1 - 0.5 * 0.5 = 0.75 and so x = 6, where a
// linear tween would be at 4.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::Move(tr(), {8, 0, 0}, 1.0f);
  Step(32, kExactDt);
  EXPECT_NEAR(tr().position().x, 8 * 0.75f, 1e-4f);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndDifferInTheMiddle) {
  struct Case {
    Ease ease;
    float mid;
  };
  for (Case c : {Case{Ease::kLinear, 0.5f}, Case{Ease::kInQuad, 0.25f}, Case{Ease::kOutQuad, 0.75f},
                 Case{Ease::kInOutQuad, 0.5f}, Case{Ease::kInCubic, 0.125f},
                 Case{Ease::kOutCubic, 0.875f}}) {
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0), 0) << static_cast<int>(c.ease);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1), 1) << static_cast<int>(c.ease);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.5f), c.mid) << static_cast<int>(c.ease);
  }
  EXPECT_NEAR(EaseValue(Ease::kInOutQuad, 0.25f), 0.125f, 1e-6f);
  float peak = 0;
  for (int i = 0; i <= 100; ++i)
    peak = std::max(peak, EaseValue(Ease::kOutBack, static_cast<float>(i) / 100.0f));
  EXPECT_GT(peak, 1.05f);  // overshoots, then settles
  EXPECT_FLOAT_EQ(EaseValue(Ease::kOutBack, 1), 1);
}

// The whole run is delay plus duration, 0.5 s + 0.5 s, so completion falls on tick 64 and not on
// tick 32.
TEST_F(TweenTest, DelayHoldsTheValueAndReadsTheStartWhenItEnds) {
  int completed = 0;
  Tweens::Scale(tr(), {3, 3, 3}, 0.5f).SetDelay(0.5f).SetEase(Ease::kLinear).OnComplete([&] {
    ++completed;
  });
  Step(16, kExactDt);
  EXPECT_EQ(tr().localScale(), Vector3(1, 1, 1));
  tr().SetLocalScale({2, 2, 2});  // changed during the delay: the tween starts from here
  Step(32, kExactDt);             // 0.75 s: half-way through the scale
  // A quarter second into the half-second scale, from 2 towards 3. A start value read at creation
  // would give 1 + 2 * 0.5 = 2 instead.
  EXPECT_NEAR(tr().localScale().x, 2.5f, 1e-4f);
  Step(15, kExactDt);
  EXPECT_EQ(completed, 0);
  Step(1, kExactDt);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tr().localScale(), Vector3(3, 3, 3));
}

// Progress made before the delay is kept. Of the 48 ticks, 16 are spent waiting, and the other 32
// are half of the move: 8 * 0.5 = 4.
TEST_F(TweenTest, ADelaySetOnARunningTweenHoldsItFromTheNextTick) {
  TweenHandle move = Tweens::Move(tr(), {8, 0, 0}, 1).SetEase(Ease::kLinear);
  Step(16, kExactDt);
  EXPECT_FLOAT_EQ(tr().position().x, 2);
  move.SetDelay(0.25f);  // counted from the tween's start: a quarter second more of waiting
  Step(16, kExactDt);
  EXPECT_FLOAT_EQ(tr().position().x, 2);
  Step(16, kExactDt);
  EXPECT_FLOAT_EQ(tr().position().x, 4);
}

// Other code pushes x by 0.5 before each tick: 1 + 40 * 0.5 = 21. A tween that wrote the whole
// position from its stored start would pull x back to 1. The move ends at tick 32, and the last 8
// ticks show that y stays at 5 afterwards.
TEST_F(TweenTest, MoveYLeavesXToOtherCode) {
  tr().SetPosition({1, 0, 2});
  Tweens::MoveY(tr(), 5, 0.5f);
  for (int i = 0; i < 40; ++i) {
    tr().SetPosition(tr().position() + Vector3(0.5f, 0, 0));
    Step(1, kExactDt);
  }
  EXPECT_FLOAT_EQ(tr().position().x, 21);
  EXPECT_FLOAT_EQ(tr().position().y, 5);
  EXPECT_FLOAT_EQ(tr().position().z, 2);
}

// If the target were taken as a local position, the child would end at (3,1) plus a quarter turn
// of (-8,12), which is (-9,-7), so the parent's pose makes the two readings easy to tell apart.
TEST_F(TweenTest, MoveTargetsTheWorldPositionUnderATransformedParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({3, 1, 0});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale({2, 2, 1});
  tr().SetParent(&parent->transform(), false);
  Tweens::Move(tr(), {-4, 6, 0}, 0.25f);
  Step(16, kExactDt);
  EXPECT_NEAR(tr().position().x, -4, 1e-4f);
  EXPECT_NEAR(tr().position().y, 6, 1e-4f);
}

// The angle is not wrapped on the way: a shortest turn from 350 to 10 passes 360 at half-way, and
// one from 0 to 270 passes -45. The end is the angle that was asked for, so the latter finishes at
// 270 and not at the equivalent -90.
TEST_F(TweenTest, LocalRotationTurnsShortestOrBeyond360) {
  struct Case {
    float from, to;
    RotateMode mode;
    float mid, end;
  };
  const Case cases[] = {
      {0, 360, RotateMode::kBeyond360, 180, 360},  // a full turn
      {0, 720, RotateMode::kBeyond360, 360, 720},
      {0, 360, RotateMode::kShortest, 0, 360},  // already there: no turn
      {350, 10, RotateMode::kShortest, 360, 10},
      {10, 350, RotateMode::kShortest, 0, 350},
      {0, 270, RotateMode::kShortest, -45, 270},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    GameObject* o = GameObject::Create();
    o->transform().SetLocalRotation(c.from);
    Tweens::LocalRotate(o->transform(), c.to, 0.5f, c.mode).SetEase(Ease::kLinear);
    Step(16, kExactDt);
    EXPECT_NEAR(o->transform().localRotation(), c.mid, 1e-3f) << c.from << " -> " << c.to;
    Step(16, kExactDt);
    EXPECT_NEAR(o->transform().localRotation(), c.end, 1e-3f) << c.from << " -> " << c.to;
  }
}

// At 0.75 s the second loop is half done. A restarted and a backward loop both cross 1.5 there, so
// the end value is what shows that two yoyo loops return to 1. An incremental loop starts from the
// last end, 2, and is at 2.5. OnComplete must fire once for the whole set, not once per loop.
TEST_F(TweenTest, LoopsRestartAndGoForthAndBack) {
  struct Case {
    int loops;
    LoopType type;
    float at0_75;  // scale x at 0.75 s of a 0.5 s linear 1 -> 2 loop
    float end;
    int completeFrame;
  };
  const Case cases[] = {
      {3, LoopType::kRestart, 1.5f, 2, 96},
      {2, LoopType::kYoyo, 1.5f, 1, 64},  // back at the start after an even count
      {3, LoopType::kYoyo, 1.5f, 2, 96},
      {2, LoopType::kIncremental, 2.5f, 3, 64},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    GameObject* o = GameObject::Create();
    int completed = 0;
    Tweens::Scale(o->transform(), {2, 2, 2}, 0.5f)
        .SetEase(Ease::kLinear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completed; });
    Step(48, kExactDt);
    EXPECT_NEAR(o->transform().localScale().x, c.at0_75, 1e-4f) << c.loops;
    // 48 ticks have already run, so this stops one tick short of completion: 15 more for 64, 47
    // more for 96. A completeFrame below 49 would make the count negative.
    Step(c.completeFrame - 49, kExactDt);
    EXPECT_EQ(completed, 0) << c.loops;
    Step(1, kExactDt);
    EXPECT_EQ(completed, 1) << c.loops;
    EXPECT_FLOAT_EQ(o->transform().localScale().x, c.end) << c.loops;
  }
}

// From 45 to these targets, start + (target - start) misses the target by a rounding step: a
// pooled piece whose entrance began elsewhere must still end exactly where it is placed.
TEST_F(TweenTest, EveryKindEndsExactlyOnItsTargetWhereverItStarted) {
  struct Case {
    const char* kind;
    // Starts a 0.5 s tween from 45 (every axis) and returns a reader of the value.
    std::function<std::function<Vector3()>(Transform&)> start;
    Vector3 target;
  };
  static float f = 0;
  static Vector2 v2;
  static Vector3 v3;
  const Case cases[] = {
      {"move",
       [](Transform& t) {
         Tweens::Move(t, {13.3f, -4.4f, 0.3f}, 0.5f);
         return [&t] { return t.position(); };
       },
       {13.3f, -4.4f, 0.3f}},
      {"move y",
       [](Transform& t) {
         Tweens::MoveY(t, 2.9f, 0.5f);
         return [&t] { return Vector3{0, t.position().y, 0}; };
       },
       {0, 2.9f, 0}},
      {"rotation beyond 360",
       [](Transform& t) {
         Tweens::LocalRotate(t, 13.3f, 0.5f, RotateMode::kBeyond360);
         return [&t] { return Vector3{t.localRotation(), 0, 0}; };
       },
       {13.3f, 0, 0}},
      {"scale",
       [](Transform& t) {
         Tweens::Scale(t, {0.55f, 0.3f, 7.1f}, 0.5f);
         return [&t] { return t.localScale(); };
       },
       {0.55f, 0.3f, 7.1f}},
      {"yoyo, odd loops",
       [](Transform& t) {
         Tweens::Scale(t, {0.55f, 0.3f, 7.1f}, 0.5f).SetLoops(3, LoopType::kYoyo);
         return [&t] { return t.localScale(); };
       },
       {0.55f, 0.3f, 7.1f}},
      {"float",
       [](Transform&) {
         f = 45;
         Tweens::Float(
             {}, [] { return f; }, [](float x) { f = x; }, 0.3f, 0.5f);
         return [] { return Vector3{f, 0, 0}; };
       },
       {0.3f, 0, 0}},
      {"vector2",
       [](Transform&) {
         v2 = {45, 45};
         Tweens::Vector2To(
             {}, [] { return v2; }, [](Vector2 v) { v2 = v; }, {7.1f, -4.4f}, 0.5f);
         return [] { return Vector3{v2.x, v2.y, 0}; };
       },
       {7.1f, -4.4f, 0}},
      {"vector3",
       [](Transform&) {
         v3 = {45, 45, 45};
         Tweens::Vector3To(
             {}, [] { return v3; }, [](Vector3 v) { v3 = v; }, {2.9f, 0.55f, -4.4f}, 0.5f);
         return [] { return v3; };
       },
       {2.9f, 0.55f, -4.4f}},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    Transform& t = GameObject::Create()->transform();
    t.SetPosition({45, 45, 45});
    t.SetLocalRotation(45);
    t.SetLocalScale({45, 45, 45});
    const std::function<Vector3()> value = c.start(t);
    Step(100, kExactDt);                     // past the end of every case (the yoyo takes 1.5 s)
    EXPECT_EQ(value(), c.target) << c.kind;  // bit for bit
  }
}

// A loop count of -1 means no end. After an odd number of loops the scale is at 2, after an even
// number back at 1: tick 304 is half-way back at 1.5, and tick 320 closes the tenth loop at 1.
TEST_F(TweenTest, EndlessYoyoNeverCompletes) {
  int completed = 0;
  TweenHandle h = Tweens::Scale(tr(), {2, 2, 2}, 0.5f)
                      .SetEase(Ease::kLinear)
                      .SetLoops(-1, LoopType::kYoyo)
                      .OnComplete([&] { ++completed; });
  Step(32 * 9 + 16, kExactDt);  // mid-way through the tenth loop, a backward one
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_NEAR(tr().localScale().x, 1.5f, 1e-3f);
  Step(16, kExactDt);
  EXPECT_NEAR(tr().localScale().x, 1.0f, 1e-3f);
}

// Elasticity decides whether the punch rebounds past the start: with 1 it swings to both sides,
// with 0 it stays on the side of the punch.
TEST_F(TweenTest, PunchSwingsAndEndsExactlyAtTheStart) {
  for (float elasticity : {1.0f, 0.0f}) {
    Engine::Reset();
    GameObject* o = GameObject::Create();
    const Vector3 start{0.65f, 0.65f, 1};
    o->transform().SetLocalScale(start);
    bool done = false;
    Tweens::PunchScale(o->transform(), {0.65f, 0.65f, 1}, 0.7f, 10, elasticity).OnComplete([&] {
      done = true;
    });
    float lowest = start.x, highest = start.x;
    // The frame limit turns a punch that never completes into a failed ASSERT_TRUE instead of an
    // endless loop; 0.7 s needs about 42 frames.
    for (int frame = 0; frame < 600 && !done; ++frame) {
      Step(1);
      if (done) break;
      lowest = std::min(lowest, o->transform().localScale().x);
      highest = std::max(highest, o->transform().localScale().x);
    }
    ASSERT_TRUE(done);
    EXPECT_GT(highest, start.x + 0.2f) << elasticity;
    if (elasticity > 0) {
      EXPECT_LT(lowest, start.x - 0.1f);  // swings below the start too
    } else {
      EXPECT_GE(lowest, start.x - 1e-5f);  // never below the start
    }
    // Compared without a tolerance: the last write must be the stored start value, because even a
    // tiny remainder would add up over repeated punches.
    EXPECT_EQ(o->transform().localScale(), start) << elasticity;
  }
}

// The empty owner of the second tween ties it to no object, so no object's destruction ends it.
// Both tweens reach locals by reference, which must stay alive while they run.
TEST_F(TweenTest, GenericFloatAndVectorTweensDriveTheirAccessors) {
  float alpha = 1;
  Vector2 anchored{0, 0};
  int done = 0;
  Tweens::Float(
      object_->handle(), [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 0.5f)
      .OnComplete([&] { ++done; });
  Tweens::Vector2To(
      {}, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, {0, -81.5f}, 0.5f)
      .SetDelay(0.25f)
      .OnComplete([&] { ++done; });
  Step(32, kExactDt);
  EXPECT_EQ(alpha, 0);
  // The delay used up 0.25 s, so this tween is half-way, and the default out-quad ease puts it at
  // three quarters of the distance.
  EXPECT_NEAR(anchored.y, -81.5f * 0.75f, 1e-3f);
  Step(16, kExactDt);
  EXPECT_EQ(anchored, Vector2(0, -81.5f));
  EXPECT_EQ(done, 2);
}

// The kill comes at 0.5 s, before the callback at 0.75 s and both ends at 1 s. Pausing first shows
// that KillAll reaches paused tweens too.
TEST_F(TweenTest, KillAllStopsWithoutCallbacksAndLeavesValues) {
  int callbacks = 0;
  Tweens::Move(tr(), {10, 0, 0}, 1).OnComplete([&] { ++callbacks; });
  Tweens::Sequence()
      .Append(Tweens::Scale(tr(), {2, 2, 2}, 1).OnComplete([&] { ++callbacks; }))
      .InsertCallback(0.75f, [&] { ++callbacks; })
      .OnComplete([&] { ++callbacks; });
  Step(32, kExactDt);
  Vector3 held = tr().position();
  Tweens::PauseAll();
  Tweens::KillAll();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // Runs far past all the due times, so a surviving tween or timeline would show up as a callback
  // or a moved position.
  Step(120, kExactDt);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(tr().position(), held);
}

TEST_F(TweenTest, KillAllWithCompleteJumpsToTheEndAndCallsBack) {
  int callbacks = 0;
  Tweens::Move(tr(), {10, 0, 0}, 1).OnComplete([&] { ++callbacks; });
  Step(4, kExactDt);
  // No Step follows: the end value is written and the callback has run by the time KillAll
  // returns.
  Tweens::KillAll(true);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(tr().position(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, KillOneTweenAndItsHandleGoesStale) {
  int first = 0, second = 0;
  TweenHandle a = Tweens::Move(tr(), {10, 0, 0}, 1).OnComplete([&] { ++first; });
  a.Kill();
  EXPECT_FALSE(a.IsActive());
  // The new tween may reuse the slot: the stale handle must not reach it.
  TweenHandle b = Tweens::Scale(tr(), {2, 2, 2}, 0.5f).OnComplete([&] { ++second; });
  a.Kill();
  // Chained calls on a stale handle must do nothing. If they reached the new tween, the 5 s delay
  // would keep second at 0 after 32 ticks.
  a.SetDelay(5).OnComplete([&] { first += 100; });
  EXPECT_TRUE(b.IsActive());
  Step(32, kExactDt);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(tr().position(), Vector3(0, 0, 0));
}

// Time spent paused does not count: 16 ticks before and 16 after make up the 0.5 s, whatever the
// 100 in between.
TEST_F(TweenTest, PauseAllHoldsAndPlayAllResumes) {
  int completed = 0;
  Tweens::Move(tr(), {10, 0, 0}, 0.5f).SetEase(Ease::kLinear).OnComplete([&] { ++completed; });
  Step(16, kExactDt);
  Tweens::PauseAll();
  Step(100, kExactDt);
  EXPECT_NEAR(tr().position().x, 5, 1e-4f);
  Tweens::PlayAll();
  Step(15, kExactDt);
  EXPECT_EQ(completed, 0);
  Step(1, kExactDt);
  EXPECT_EQ(completed, 1);
}

// The unpaused move on the other object is the control: it covers 8, 24, then 40 ticks while the
// held one stands at 8 and then reaches 24.
TEST_F(TweenTest, PausingOneTweenHoldsItAloneUntilPlay) {
  GameObject* other = GameObject::Create("other");
  TweenHandle held = Tweens::Move(tr(), {8, 0, 0}, 1).SetEase(Ease::kLinear);
  Tweens::Move(other->transform(), {8, 0, 0}, 1).SetEase(Ease::kLinear);
  TweenHandle waiting =
      Tweens::Scale(other->transform(), {3, 3, 3}, 0.5f).SetDelay(0.25f).SetEase(Ease::kLinear);
  Step(8, kExactDt);
  held.Pause();
  waiting.Pause();  // held in its delay: it waits no further while paused
  EXPECT_FALSE(held.IsPlaying());
  Step(16, kExactDt);
  EXPECT_FLOAT_EQ(tr().position().x, 1);
  EXPECT_FLOAT_EQ(other->transform().position().x, 3);
  EXPECT_EQ(other->transform().localScale(), Vector3(1, 1, 1));
  held.Play();
  waiting.Play();
  Step(16, kExactDt);
  EXPECT_FLOAT_EQ(tr().position().x, 3);
  EXPECT_FLOAT_EQ(other->transform().position().x, 5);
  EXPECT_FLOAT_EQ(other->transform().localScale().x, 1.5f);  // 8 frames past the delay
}

// The tween keeps its progress when it joins the timeline: 16 ticks alone and 16 as a part give 8
// * 32 / 64 = 4. From then on, pausing the timeline pauses it too.
TEST_F(TweenTest, ARunningTweenAddedToATimelineMovesOnlyWithIt) {
  TweenHandle move = Tweens::Move(tr(), {8, 0, 0}, 1).SetEase(Ease::kLinear);
  Step(16, kExactDt);
  EXPECT_FLOAT_EQ(tr().position().x, 2);
  int done = 0;
  TweenHandle tl = Tweens::Sequence().Insert(0, move).OnComplete([&] { ++done; });
  // If this second timeline accepted the tween, both would advance it and it would overshoot 4 at
  // the next check.
  Tweens::Sequence().Insert(0, move);  // already a part: refused
  Step(16, kExactDt);
  EXPECT_FLOAT_EQ(tr().position().x, 4);  // one step a frame, not the walk's and the timeline's
  tl.Pause();
  Step(8, kExactDt);
  EXPECT_FLOAT_EQ(tr().position().x, 4);
  tl.Play();
  Step(31, kExactDt);
  EXPECT_TRUE(move.IsActive());
  Step(1, kExactDt);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(tr().position(), Vector3(8, 0, 0));
  // The timeline has run only 48 ticks of its own when its part ends, since the part had a head
  // start of 16. These 32 carry it past a full second before done is checked.
  Step(32, kExactDt);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweens) {
  int callbacks = 0;
  struct Holder : Component {
    float value = 0;
  };
  Holder* holder = object_->AddComponent<Holder>();
  Tweens::Move(tr(), {10, 0, 0}, 0.5f).OnComplete([&] { ++callbacks; });
  // The setter reaches into the component: after destruction it must never run (the sanitizer
  // build catches a use after free).
  Tweens::Float(
      object_->handle(), [holder] { return holder->value; },
      [holder](float v) { holder->value = v; }, 1, 0.5f)
      .OnComplete([&] { ++callbacks; });
  TweenHandle inTimeline = Tweens::Scale(tr(), {2, 2, 2}, 0.25f);
  int timelineDone = 0;
  // The timeline loses its only tween early on, yet it must still finish once rather than wait for
  // a part that can no longer complete.
  Tweens::Sequence().Append(inTimeline).AppendInterval(0.25f).OnComplete([&] { ++timelineDone; });
  Step(4, kExactDt);
  GameObject::Destroy(object_);
  Step(1, kExactDt);  // still there this frame; gone at its end
  Step(64, kExactDt);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(inTimeline.IsActive());
  EXPECT_EQ(timelineDone, 1);  // the timeline itself has no target and completes
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, OwnersTornDownDuringTheWalkStopTheirTweensAtOnce) {
  // A completion that tears the scene down at once (an immediate scene load) in the middle of
  // the walk: the tweens walked after it must not touch their freed targets (the sanitizer
  // build catches a use after free), and those walked before it must stop on the next tick.
  GameObject* early = GameObject::Create("early");
  int earlyWrites = 0, lateWrites = 0;
  CountWrites(early->handle(), earlyWrites);
  // Without an owner, this tween depends on no scene object; it completes on the fourth tick.
  // Creation order matters here: the early tween is made before it and the late ones after it,
  // which places them on either side of the teardown in the walk.
  Tweens::Float(
      {}, [] { return 0.0f; }, [](float) {}, 1, 4 * kExactDt)
      .OnComplete([] { World::Get().DestroySceneObjects(); });
  GameObject* late = GameObject::Create("late");
  CountWrites(late->handle(), lateWrites);
  Tweens::Move(late->transform(), {5, 0, 0}, 1);
  Tweens::Move(tr(), {5, 0, 0}, 1);
  Step(3, kExactDt);
  EXPECT_EQ(earlyWrites, 3);
  EXPECT_EQ(lateWrites, 3);
  Step(1, kExactDt);  // the teardown tick
  EXPECT_EQ(earlyWrites, 4);
  // The early tween had already written on this tick, but the late one must be stopped within the
  // same walk, so its count stays at 3.
  EXPECT_EQ(lateWrites, 3);
  Step(8, kExactDt);
  EXPECT_EQ(earlyWrites, 4);
  EXPECT_EQ(lateWrites, 3);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The owner's tween writes on two ticks plus the tick on which Destroy takes effect, giving 3; the
// other object's runs on all 7.
TEST_F(TweenTest, AnOwnerDestroyedAmongOtherTeardownsStopsItsTweenOnly) {
  GameObject* other = GameObject::Create("other");
  int writes = 0, otherWrites = 0;
  CountWrites(object_->handle(), writes);
  CountWrites(other->handle(), otherWrites);
  Tweens::Move(tr(), {5, 0, 0}, 1);
  GameObject::Destroy(GameObject::Create("unrelated"));
  Step(2, kExactDt);
  GameObject::Destroy(object_);
  Step(1, kExactDt);                                // still there this frame; gone at its end
  GameObject* reuse = GameObject::Create("reuse");  // may take the owner's slot
  Step(4, kExactDt);
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(otherWrites, 7);
  // A leftover move that looked up its target by slot alone would drag the new object towards x =
  // 5.
  EXPECT_EQ(reuse->transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

// Appended parts follow one another, 0 to 0.5 s and 0.5 to 1 s, while an inserted callback sits at
// its own time and does not shift them. At 1 s three things fall on one tick, in a fixed order:
// the part's completion, the callback, then the timeline's own completion.
TEST_F(TweenTest, TimelinePlaysPartsInOrderWithCallbacksAtTheirTimes) {
  std::vector<int> order;
  bool scaleStarted = false;
  TweenHandle tl = Tweens::Sequence();
  tl.Append(Tweens::Move(tr(), {4, 0, 0}, 0.5f).OnComplete([&] { order.push_back(1); }))
      .InsertCallback(0.25f, [&] { order.push_back(0); })
      .Append(Tweens::Scale(tr(), {2, 2, 2}, 0.5f).OnComplete([&] { order.push_back(2); }))
      .InsertCallback(1.0f, [&] { order.push_back(3); })
      .OnComplete([&] { order.push_back(4); });
  Step(15, kExactDt);
  EXPECT_TRUE(order.empty());
  Step(1, kExactDt);
  EXPECT_EQ(order, std::vector<int>({0}));
  Step(16, kExactDt);
  EXPECT_EQ(order, std::vector<int>({0, 1}));
  EXPECT_EQ(tr().position(), Vector3(4, 0, 0));
  scaleStarted = tr().localScale().x > 1;
  EXPECT_FALSE(scaleStarted);  // the appended part waits for the first
  Step(16, kExactDt);
  EXPECT_NEAR(tr().localScale().x, 1.75f, 1e-4f);
  Step(16, kExactDt);
  EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3, 4}));
  EXPECT_FALSE(tl.IsActive());
}

// KillAll runs inside the callback of a tween that it also covers, in the middle of a tick. It
// must take the 5 s move with it but spare the scale started right after it, which leaves one
// active tween.
TEST_F(TweenTest, CallbackMayStartAndKillTweens) {
  int later = 0;
  Tweens::Move(tr(), {1, 0, 0}, 0.25f).OnComplete([&] {
    Tweens::KillAll();
    Tweens::Scale(tr(), {2, 2, 2}, 0.25f).OnComplete([&] { ++later; });
  });
  Tweens::Move(tr(), {5, 5, 0}, 5.0f);
  Step(16, kExactDt);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  Step(16, kExactDt);
  EXPECT_EQ(later, 1);
}
}  // namespace
