// Timed sequences: coroutines on a frame scheduler. (Placeholder API: being completed.)
#pragma once

struct TimedSequences {
  // Advances every waiting sequence by dt scaled seconds. Called once per frame by the engine.
  static void Tick(float dt);
  // Drops every sequence and delayed call.
  static void StopAll();
};
