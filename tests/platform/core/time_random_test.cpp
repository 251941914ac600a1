// Frame clock (scaled time and fixed steps) and the seedable random source.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "tests/engine_fixture.h"

namespace {
// Runs engine frames of chosen length and time scale, checks the fixed steps and game time that
// come out, then checks the random source's limits and repeatability. Time and Random are static
// state shared by the tests, so each test sets the scale or seed it needs before stepping or
// drawing.
struct StepCounter : Component {
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};

struct FixedCase {
  float dt;
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<FixedCase> {};

// Steps come from scaled time, with the rest carried over: 100 frames of 1/60 s at scale 0.99 make
// 1.65 s, which is 82.5 steps of 0.02 s, so 82 run.
TEST_P(FixedStepTest, StepsFollowScaledTime) {
  const FixedCase c = GetParam();
  Time::timeScale = c.timeScale;
  StepCounter* counter = GameObject::Create()->AddComponent<StepCounter>();
  Step(c.frames, c.dt);
  EXPECT_EQ(counter->fixedSteps, c.expectedSteps);
  EXPECT_NEAR(Time::time,
              c.dt > 1.0f / 3 ? c.frames / 3.0 * c.timeScale
                              : c.frames * static_cast<double>(c.dt) * c.timeScale,
              1e-4);
  // The unspent rest stays below one step; a larger one would mean that a due step was not run.
  EXPECT_GE(Engine::FixedAccumulator(), 0.0f);
  EXPECT_LT(Engine::FixedAccumulator(), Time::fixedDeltaTime);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(FixedCase{0.02f, 1, 50, 50}, FixedCase{1.0f / 60, 1, 60, 50},
                      FixedCase{1.0f / 60, 0.5f, 120, 50}, FixedCase{1.0f / 60, 0.99f, 100, 82},
                      FixedCase{0.1f, 1, 10, 50}, FixedCase{1.0f / 60, 0, 60, 0},
                      FixedCase{1.0f / 144, 1, 144, 50},
                      // Long frames are clamped to a third of a second.
                      FixedCase{2.0f, 1, 3, 50}));

TEST_F(EngineTest, ScaledAndUnscaledDeltas) {
  Time::timeScale = 0.5f;
  Step(2, 0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
  EXPECT_NEAR(Time::time, 0.1, 1e-6);
  EXPECT_NEAR(Time::unscaledTime, 0.2, 1e-6);
  EXPECT_EQ(Time::frameCount, 2);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBound) {
  Random::InitState(7);
  struct Case {
    int lo, hi;
  };
  for (Case c : {Case{0, 3}, Case{-3, 0}, Case{1000, 4000}}) {
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
      int v = Random::Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    // Only the three-value ranges must show every value; 3000 draws cannot be expected to hit all
    // 3000 values of the wide one.
    if (c.hi - c.lo <= 3) {
      EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo);
    }
  }
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
  }
}

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
  auto draw = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<int> v;
    // Sixteen draws from 2^30 values make a chance match between two seeds practically impossible.
    for (int i = 0; i < 16; ++i) v.push_back(Random::Range(0, 1 << 30));
    return v;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  EXPECT_NE(draw(0), draw(1));
}
}  // namespace
