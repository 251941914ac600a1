// Frame pacing of the windowed loop: the rate a window runs at, and the wait after each frame
// that holds it there.
#pragma once

// Frames per second to pace at: the game's own target (Application::targetFrameRate; -1 or 0
// for none) is the upper bound, under the player's --fps (0 when not given) or else the
// display's refresh rate (0 when unknown: 60 is assumed).
int PacingRate(int targetFrameRate, int displayRefreshHz, int fpsOption);

// Keeps frames on a steady clock. A frame that runs late moves the clock on, so slow frames
// are not followed by a burst of unpaced ones.
class FramePacer {
 public:
  // Seconds to wait after a frame that ended at `now` (seconds on any steady clock) for frames
  // `period` seconds apart; 0 for a period <= 0.
  double WaitAfter(double now, double period);

 private:
  double next_ = -1;  // when the next frame may end; -1 before the first
};
