// Shared fixture for tests that drive the engine: a clean world, clock and scheduler before and
// after every test, and a helper to run frames of a fixed length.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/time.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  // Runs frames of dt real seconds each (scaled by Time::timeScale inside the engine).
  static void Step(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) Engine::RunFrame(dt);
  }
  // Runs frames of dt until at least seconds of real time have passed.
  static void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-6f; t += dt) Engine::RunFrame(dt);
  }
};
