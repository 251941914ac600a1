// The window's pace: the game's target frame rate bounds the display's refresh rate or the
// player's --fps, and the pacer holds a steady clock without bursts after a slow frame.
#include "app/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

TEST(PacingRate, TheGameTargetBoundsTheDisplayOrThePlayersCap) {
  struct Case {
    int target, refresh, fps, expected;
  };
  const Case cases[] = {
      {300, 60, 0, 60},     // menu on a 60 Hz display
      {999, 144, 0, 144},   // play on a 144 Hz display
      {300, 0, 0, 60},      // refresh unknown: 60 assumed
      {300, 60, 120, 120},  // the player's cap replaces the display's
      {300, 60, 500, 300},  // ... but never above the game's target
      {30, 144, 0, 30},     // a target below the display holds
      {-1, 75, 0, 75},      // no target: the display alone
      {-1, 0, 0, 60},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PacingRate(c.target, c.refresh, c.fps), c.expected)
        << "target " << c.target << " refresh " << c.refresh << " fps " << c.fps;
}

TEST(FramePacer, WaitsOffTheRestOfEachFrameOnASteadyClock) {
  FramePacer pacer;
  const double period = 1.0 / 50;
  double now = 10.0;
  EXPECT_NEAR(pacer.WaitAfter(now, period), period, 1e-9);  // the first frame starts the clock
  now += period;                                            // slept exactly
  now += 0.004;                                             // a 4 ms frame
  EXPECT_NEAR(pacer.WaitAfter(now, period), period - 0.004, 1e-9);
  // A sleep that overshoots by 3 ms is taken back from the next wait: the clock holds.
  now += period - 0.004 + 0.003;
  now += 0.004;
  EXPECT_NEAR(pacer.WaitAfter(now, period), period - 0.004 - 0.003, 1e-9);
}

TEST(FramePacer, ASlowFrameRestartsTheClockInsteadOfRushing) {
  FramePacer pacer;
  double now = 0;
  pacer.WaitAfter(now, 1.0 / 60);
  now += 0.5;  // a half-second hitch
  // Paced from the hitch on, one full period, not a run of zero waits to catch up.
  EXPECT_NEAR(pacer.WaitAfter(now, 1.0 / 60), 1.0 / 60, 1e-9);
  EXPECT_EQ(pacer.WaitAfter(now + 1, 0), 0);  // no period, no wait
}

}  // namespace
