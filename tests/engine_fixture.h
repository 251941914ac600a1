// Shared fixture for tests that drive the engine: a clean world, clock and scheduler before and
// after every test, a helper to run frames of a fixed length, and a player's click on a widget.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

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

  // A player's click on a widget: the pointer goes down and up at the middle of the part of
  // the widget that is on screen, through the widget system's routing, so it reaches what a
  // player would reach there (the topmost interactable button), not necessarily this widget.
  // A widget with no part on screen cannot be clicked: the test fails.
  static void ClickOn(const GameObject& widget) {
    const RectTransform* rt = widget.GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr) << widget.name() << " is not a widget";
    UI::Layout();  // a widget moved or shown since the last frame has no layout yet
    const Rect r = rt->screenRect();
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.x + r.width, static_cast<float>(Screen::width));
    const float y1 = std::min(r.y + r.height, static_cast<float>(Screen::height));
    ASSERT_TRUE(x0 < x1 && y0 < y1) << widget.name() << " is off screen";
    const Vector2 at{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    UI::HandlePointer({true, true, false, at});
    UI::HandlePointer({false, false, true, at});
  }
  static void ClickOn(const Component* widget) {
    ASSERT_NE(widget, nullptr);
    ClickOn(widget->gameObject());
  }
};
