// TouchInjector: drives the touch screen from a list of fingers, for scripted and injected play.
// Each Set call names every finger that is down after it; compared with the previous call, a
// new finger goes down, a finger at a new place moves and a finger no longer named lifts where
// it last was. The events are fed for the next frame (Input::Feed).
#pragma once

#include <array>
#include <span>

#include "platform/core/math.h"
#include "platform/input/input.h"

class TouchInjector {
 public:
  struct Finger {
    int id = 0;
    Vector2 pixel;  // screen pixels, origin bottom-left
  };
  // Fingers past Input::kMaxTouches are ignored, as the touch screen would.
  void Set(std::span<const Finger> fingers);
  // Lifts every finger (the same as Set with an empty list).
  void LiftAll() { Set({}); }
  int fingersDown() const { return count_; }
  // Forgets the fingers without feeding anything (a new run).
  void Forget() { count_ = 0; }

 private:
  std::array<Finger, Input::kMaxTouches> down_{};
  int count_ = 0;
};
