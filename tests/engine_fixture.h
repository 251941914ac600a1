// Shared fixture for tests that drive the engine: a clean world, clock and scheduler before and
// after every test, and a helper to run frames of a fixed length.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  // Runs frames of dt real seconds each (scaled by Time::timeScale inside the engine).
  static void Step(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) Engine::RunFrame(dt);
  }
  // Runs as many frames of dt as fit in seconds of real time (rounded to the nearest frame).
  static void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
    Step(static_cast<int>(std::lround(seconds / dt)), dt);
  }
};
