// TouchInjector: finger lists to touch events.
#include "platform/input/touch_injection.h"

#include <algorithm>

namespace {
const TouchInjector::Finger* FindFinger(std::span<const TouchInjector::Finger> fingers, int id) {
  for (const auto& f : fingers)
    if (f.id == id) return &f;
  return nullptr;
}
}  // namespace

void TouchInjector::Set(std::span<const Finger> fingers) {
  const size_t n = std::min(fingers.size(), down_.size());
  fingers = fingers.first(n);
  // This is a view into down_, not a copy, so both loops below must finish before the std::copy at
  // the end overwrites what they compare against.
  const std::span<const Finger> before(down_.data(), static_cast<size_t>(count_));
  // With fingers 1 and 2 down, a call naming 2 and 3 first lifts 1 at its stored pixel, then moves
  // 2 if its pixel changed and presses 3.
  for (const Finger& old : before)
    if (!FindFinger(fingers, old.id)) Input::FeedTouchUp(old.id, old.pixel);
  for (const Finger& f : fingers) {
    const Finger* old = FindFinger(before, f.id);
    if (old == nullptr)
      Input::FeedTouchDown(f.id, f.pixel);
    else if (old->pixel != f.pixel)
      Input::FeedTouchMove(f.id, f.pixel);
  }
  std::copy(fingers.begin(), fingers.end(), down_.begin());
  count_ = static_cast<int>(n);
}
