// Time: the frame clock. Scaled values follow timeScale; unscaled ones follow the wall clock
// (or the fixed headless frame length).
#pragma once

struct Time {
  // Global play-speed factor: 1 live, 0.99 play lock, 0 paused.
  static float timeScale;
  // Scaled seconds of the current frame.
  static float deltaTime;
  // Real seconds of the current frame.
  static float unscaledDeltaTime;
  // Length of one physics step in scaled seconds.
  static constexpr float fixedDeltaTime = 0.02f;
  // Scaled seconds since the start of the run.
  static double time;
  // Real seconds since the start of the run.
  static double unscaledTime;
  // Frames completed since the start of the run.
  static int frameCount;
  // Puts every value back to its start state (a new run, or a test).
  static void Reset();
};
