#include "app/frame_pacing.h"

namespace {
constexpr int kUnknownRefreshHz = 60;
}

int PacingRate(int targetFrameRate, int displayRefreshHz, int fpsOption) {
  const int refresh = displayRefreshHz > 0 ? displayRefreshHz : kUnknownRefreshHz;
  const int cap = fpsOption > 0 ? fpsOption : refresh;
  return targetFrameRate > 0 && targetFrameRate < cap ? targetFrameRate : cap;
}

double FramePacer::WaitAfter(double now, double period) {
  if (!(period > 0)) {
    next_ = -1;
    return 0;
  }
  // First frame, or more than a frame behind: the clock starts again from now.
  if (next_ < 0 || now > next_ + period) next_ = now;
  next_ += period;
  return next_ > now ? next_ - now : 0;
}
