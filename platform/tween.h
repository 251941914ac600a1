// Tweens: animations of a value over scaled time. (Placeholder API: being completed.)
#pragma once

struct Tweens {
  // Advances every running tween by dt scaled seconds. Called once per frame by the engine.
  static void Tick(float dt);
  // Stops every tween; with complete=false no completion callback runs.
  static void KillAll(bool complete = false);
};
