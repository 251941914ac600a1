// Timed sequences and delayed calls: waits in scaled time, ownership, stopping.
#include "platform/timing/timed_sequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/engine_fixture.h"

namespace {
constexpr float kExactDt = 1.0f / 64.0f;

// Counts coroutine frames torn down: a dropped sequence must be destroyed, not leaked.
struct FrameGuard {
  int* destroyed;
  ~FrameGuard() { ++*destroyed; }
};

Sequence WaitThenCount(float seconds, int* steps, int* destroyed) {
  FrameGuard guard{destroyed};
  co_await Wait(seconds);
  ++*steps;
}

Sequence Ticker(float every, int* steps, int* destroyed) {
  FrameGuard guard{destroyed};
  for (;;) {
    co_await Wait(every);
    ++*steps;
  }
}

// Counters live in the fixture: sequences still running at the end are dropped in TearDown,
// which runs their frames' destructors.
class SequenceTest : public EngineTest {
 protected:
  int steps_ = 0, destroyed_ = 0;
};

struct WaitCase {
  float timeScale;
  int finishFrame;  // frame on which a 1 s wait ends; -1: never
};

class SequenceWaitTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceWaitTest, WaitEndsOnTheRightFrame) {
  const WaitCase c = GetParam();
  Time::timeScale = c.timeScale;
  TimedSequences::Start({}, WaitThenCount(1.0f, &steps_, &destroyed_));
  int frames = c.finishFrame > 0 ? c.finishFrame : 240;
  Step(frames - 1);
  EXPECT_EQ(steps_, 0);
  Step(1);
  EXPECT_EQ(steps_, c.finishFrame > 0 ? 1 : 0);
  EXPECT_EQ(destroyed_, c.finishFrame > 0 ? 1 : 0);  // a finished frame is freed at once
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SequenceWaitTest,
                         ::testing::Values(WaitCase{1.0f, 60}, WaitCase{0.99f, 61},
                                           WaitCase{0.0f, -1}));

TEST_F(SequenceTest, StepsRunUpToTheFirstWaitAtStartThenOnTicks) {
  std::vector<int> log;
  auto body = [](std::vector<int>* out) -> Sequence {
    out->push_back(0);
    co_await Wait(0);  // one frame
    out->push_back(1);
    co_await Wait(0.25f);
    out->push_back(2);
  };
  TimedSequences::Start({}, body(&log));
  EXPECT_EQ(log, std::vector<int>({0}));
  Step(1, kExactDt);
  EXPECT_EQ(log, std::vector<int>({0, 1}));
  Step(15, kExactDt);
  EXPECT_EQ(log.size(), 2u);
  Step(1, kExactDt);
  EXPECT_EQ(log, std::vector<int>({0, 1, 2}));
  EXPECT_EQ(TimedSequences::RunningCount(), 0);
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndInsideTheOuterOne) {
  std::vector<int> log;
  auto inner = [](std::vector<int>* out) -> Sequence {
    co_await Wait(0.25f);
    out->push_back(1);
    co_await Wait(0.25f);
    out->push_back(2);
  };
  auto outer = [inner](std::vector<int>* out) -> Sequence {
    out->push_back(0);
    co_await inner(out);
    out->push_back(3);
    co_await Wait(0.25f);
    out->push_back(4);
  };
  TimedSequences::Start({}, outer(&log));
  Step(32, kExactDt);
  EXPECT_EQ(log, std::vector<int>({0, 1, 2, 3}));
  Step(16, kExactDt);
  EXPECT_EQ(log, std::vector<int>({0, 1, 2, 3, 4}));
}

TEST_F(SequenceTest, OwnerDeactivationDoesNotStopIt) {
  GameObject* owner = GameObject::Create("ball");
  TimedSequences::Start(owner->handle(), Ticker(0.25f, &steps_, &destroyed_));
  owner->SetActive(false);
  Step(64, kExactDt);
  EXPECT_EQ(steps_, 4);
  EXPECT_EQ(destroyed_, 0);
}

TEST_F(SequenceTest, OwnerDestructionDropsItsSequencesOnly) {
  GameObject* owner = GameObject::Create("ball");
  GameObject* other = GameObject::Create("other");
  int ownerSteps = 0;
  TimedSequences::Start(owner->handle(), Ticker(0.25f, &ownerSteps, &destroyed_));
  TimedSequences::Start(other->handle(), Ticker(0.25f, &steps_, &destroyed_));
  Step(16, kExactDt);
  GameObject::Destroy(owner);
  Step(64, kExactDt);
  EXPECT_EQ(ownerSteps, 1);
  EXPECT_EQ(steps_, 5);
  EXPECT_EQ(destroyed_, 1);  // the dropped frame is destroyed, never resumed
}

// A step that tears the scene down at once (as an immediate scene load does) in the middle of
// a tick: the owners it takes must be noticed by the rest of that walk and by the next one.
Sequence TearDownSceneAfter(float seconds) {
  co_await Wait(seconds);
  World::Get().DestroySceneObjects();
}

struct Caller : Component {
  int calls = 0;
};

TEST_F(SequenceTest, OwnersTornDownByAStepAreNeverResumedOrCalled) {
  GameObject* early = GameObject::Create("early");
  GameObject* late = GameObject::Create("late");
  int earlySteps = 0, lateSteps = 0;
  // Walked before the tearing step: already checked in the tick of the teardown.
  TimedSequences::Start(early->handle(), Ticker(kExactDt, &earlySteps, &destroyed_));
  TimedSequences::Start({}, TearDownSceneAfter(0.25f));
  // Walked after it, and due in that very tick.
  TimedSequences::Start(late->handle(), Ticker(kExactDt, &lateSteps, &destroyed_));
  Caller* caller = late->AddComponent<Caller>();
  int calls = 0;
  // Due in the teardown tick too. Sanitizer build: running any of these after the teardown is
  // a use after free.
  DelayedCalls::Invoke(
      *caller,
      [caller, &calls] {
        ++caller->calls;
        ++calls;
      },
      0.25f);
  Step(15, kExactDt);
  EXPECT_EQ(earlySteps, 15);
  EXPECT_EQ(lateSteps, 15);
  Step(1, kExactDt);  // the teardown tick
  EXPECT_EQ(earlySteps, 16);
  EXPECT_EQ(lateSteps, 15);
  EXPECT_EQ(calls, 0);
  Step(8, kExactDt);
  EXPECT_EQ(earlySteps, 16);
  EXPECT_EQ(lateSteps, 15);
  EXPECT_EQ(destroyed_, 2);
  EXPECT_EQ(TimedSequences::RunningCount(), 0);
  EXPECT_EQ(DelayedCalls::PendingCount(), 0);
}

TEST_F(SequenceTest, OwnerDestroyedInAFrameOfOtherTeardownsIsDropped) {
  // Teardowns of other objects before and after must not hide the owner's own.
  GameObject* owner = GameObject::Create("ball");
  TimedSequences::Start(owner->handle(), Ticker(kExactDt, &steps_, &destroyed_));
  GameObject::Destroy(GameObject::Create("before"));
  Step(4, kExactDt);
  EXPECT_EQ(steps_, 4);
  GameObject::Destroy(owner);
  Step(1, kExactDt);                                // still there this frame; gone at its end
  GameObject* reuse = GameObject::Create("reuse");  // may take the owner's slot
  TimedSequences::Start(reuse->handle(), WaitThenCount(2 * kExactDt, &steps_, &destroyed_));
  Step(4, kExactDt);
  EXPECT_EQ(steps_, 6);  // five ticks of the owner's, then the new one's single step
  EXPECT_EQ(destroyed_, 2);
}

TEST_F(SequenceTest, StopAllAndStopOneDropEveryFrame) {
  SequenceId one = TimedSequences::Start({}, Ticker(0.25f, &steps_, &destroyed_));
  TimedSequences::Start({}, Ticker(0.25f, &steps_, &destroyed_));
  TimedSequences::Start({}, WaitThenCount(0.5f, &steps_, &destroyed_));
  EXPECT_TRUE(TimedSequences::IsRunning(one));
  TimedSequences::Stop(one);
  EXPECT_FALSE(TimedSequences::IsRunning(one));
  EXPECT_EQ(destroyed_, 1);
  Step(16, kExactDt);
  EXPECT_EQ(steps_, 1);
  TimedSequences::StopAll();
  EXPECT_EQ(destroyed_, 3);
  Step(64, kExactDt);
  EXPECT_EQ(steps_, 1);
  EXPECT_EQ(TimedSequences::RunningCount(), 0);
}

TEST_F(SequenceTest, StepMayStopEverythingIncludingItself) {
  auto stopper = [](int* count, int* gone) -> Sequence {
    FrameGuard guard{gone};
    co_await Wait(0.25f);
    TimedSequences::StopAll();
    ++*count;  // still runs: the step ends at its next wait
    co_await Wait(0.25f);
    *count += 100;
  };
  TimedSequences::Start({}, Ticker(0.5f, &steps_, &destroyed_));
  TimedSequences::Start({}, stopper(&steps_, &destroyed_));
  Step(64, kExactDt);
  EXPECT_EQ(steps_, 1);
  EXPECT_EQ(destroyed_, 2);
}

TEST_F(SequenceTest, StartFromAFirstStepThatStopsEverything) {
  // The outer first step runs inside Start; the inner one stops all, the outer among them.
  auto inner = [](int* gone) -> Sequence {
    FrameGuard guard{gone};
    TimedSequences::StopAll();
    co_await Wait(1);
  };
  auto outer = [inner](int* count, int* gone) -> Sequence {
    FrameGuard guard{gone};
    TimedSequences::Start({}, inner(gone));
    ++*count;
    co_await Wait(1);
    *count += 100;
  };
  TimedSequences::Start({}, Ticker(0.25f, &steps_, &destroyed_));
  TimedSequences::Start({}, outer(&steps_, &destroyed_));
  EXPECT_EQ(TimedSequences::RunningCount(), 0);
  Step(120, kExactDt);
  EXPECT_EQ(steps_, 1);
  EXPECT_EQ(destroyed_, 3);
}

TEST_F(SequenceTest, WaitStartedInUpdateDoesNotCountThatFrame) {
  struct Starter : Component {
    int steps = 0, destroyed = 0;
    void Update() override {
      if (Time::frameCount == 0)
        TimedSequences::Start(gameObject().handle(), WaitThenCount(0.25f, &steps, &destroyed));
    }
  };
  Starter* s = GameObject::Create()->AddComponent<Starter>();
  Step(16, kExactDt);  // the start frame plus 15: a quarter second after the start
  EXPECT_EQ(s->steps, 0);
  Step(1, kExactDt);
  EXPECT_EQ(s->steps, 1);
}

TEST_F(SequenceTest, DelayedCallsRunCancelAndDieWithTheirObject) {
  Caller* a = GameObject::Create("a")->AddComponent<Caller>();
  Caller* b = GameObject::Create("b")->AddComponent<Caller>();
  Caller* c = GameObject::Create("c")->AddComponent<Caller>();
  DelayedCalls::Invoke(
      *a, [a] { ++a->calls; }, 0.5f);
  DelayedCalls::Invoke(
      *b, [b] { ++b->calls; }, 0.5f);
  DelayedCalls::Invoke(
      *b, [b] { b->calls += 10; }, 0.25f);
  // Sanitizer build: calling into a destroyed component would be a use after free.
  DelayedCalls::Invoke(
      *c, [c] { ++c->calls; }, 0.5f);
  EXPECT_TRUE(DelayedCalls::IsInvoking(*b));
  DelayedCalls::CancelInvoke(*b);
  EXPECT_FALSE(DelayedCalls::IsInvoking(*b));
  GameObject::Destroy(&c->gameObject());
  a->gameObject().SetActive(false);  // inactive objects still get their calls
  Step(31, kExactDt);
  EXPECT_EQ(a->calls, 0);
  Step(1, kExactDt);
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 0);
  EXPECT_EQ(DelayedCalls::PendingCount(), 0);
}

TEST_F(SequenceTest, DelayedCallsFollowTimeScaleAndCancelAll) {
  Caller* a = GameObject::Create("a")->AddComponent<Caller>();
  Time::timeScale = 0;
  DelayedCalls::Invoke(
      *a, [a] { ++a->calls; }, 0.25f);
  Step(100, kExactDt);
  EXPECT_EQ(a->calls, 0);
  Time::timeScale = 0.5f;
  Step(32, kExactDt);
  EXPECT_EQ(a->calls, 1);
  // A call may schedule the next one; CancelAll drops it.
  std::function<void()> again = [a, &again] {
    ++a->calls;
    DelayedCalls::Invoke(*a, again, 0.25f);
  };
  DelayedCalls::Invoke(*a, again, 0.25f);
  Step(64, kExactDt);
  EXPECT_EQ(a->calls, 3);
  DelayedCalls::CancelAll();
  Step(64, kExactDt);
  EXPECT_EQ(a->calls, 3);
}
}  // namespace
