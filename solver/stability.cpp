// Stability check of a level's opening.
#include "solver/stability.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "scenes/game_boot.h"
#include "services/ads.h"
#include "solver/piece_watch.h"

StabilityReport RunStabilityCheck(PieceWatch& watch, const std::function<void()>& frame) {
  const int frames = static_cast<int>(std::lround(kStabilitySeconds / kSolverDt));
  for (int f = 0; f < frames; ++f) {
    frame();
    watch.Observe();
  }
  StabilityReport r;
  r.maxSpeed = watch.MaxSpeed();
  r.enemiesDied = watch.EnemiesKilled();
  r.blocksBroken = watch.BlocksBroken();
  r.tanksExploded = watch.TanksExploded();
  r.leftFrame = watch.LeftFrame();
  if (!watch.events().empty()) {
    r.reason = Describe(watch.events().front());
  } else if (r.maxSpeed > kRestSpeed) {
    char text[96];
    std::snprintf(text, sizeof text, "still moving at %.0f s: %.2f units/s", kStabilitySeconds,
                  r.maxSpeed);
    r.reason = text;
  }
  r.stable = r.reason.empty();
  return r;
}

StabilityReport CheckLevelStability(int level, uint64_t seed) {
  // A fresh run, as ScriptedGame starts one; with no input to give, the frames run bare, and
  // the scene stays open afterwards for the caller to look at.
  Engine::Reset();
  Ads::ResetProgressState();
  Random::InitState(seed);
  if (!OpenGameplayLevel(level)) {
    StabilityReport r;
    r.reason = "level " + std::to_string(level) + " does not open";
    return r;
  }
  PieceWatch watch;
  return RunStabilityCheck(watch, [] { Engine::RunFrame(kSolverDt); });
}
