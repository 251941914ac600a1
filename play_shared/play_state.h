// The play state of the gameplay scene is the global time scale: exactly 1 while the level is
// live, 0.99 under the play lock (the lose panel is up or the next level is coming in: physics
// and waits run on, input is ignored) and 0 while paused.
#pragma once

#include "platform/core/time.h"

namespace play_state {
constexpr float kEnJuego = 1.0f;
constexpr float kBloqueo = 0.99f;
constexpr float kPausa = 0.0f;

// True while the level takes input; every input handler of the gameplay scene asks this.
inline bool EnJuego() {
  return Time::timeScale == kEnJuego;
}
}  // namespace play_state
