// Stability check: a level must stand by itself until the first shot. Played from its opening
// with no input, nothing may die, break or go off, no piece may leave the camera's view, and
// the structure must be at rest 6 s after the opening.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct NivelesSo;
class PieceWatch;

// Frame length of every headless run of the solver: one physics step per frame, the cheapest
// way through the game (seconds).
inline constexpr float kSolverDt = 0.02f;
// The level must be at rest this long after it opens (seconds of game time).
inline constexpr float kStabilitySeconds = 6.0f;
// Fastest piece speed that still counts as at rest (world units per second).
inline constexpr float kRestSpeed = 0.05f;

struct StabilityReport {
  bool stable = false;
  // Why not, "" when stable: the first fault, e.g. "block 3 broke at 3.86 s (5.5, -0.8)" or
  // "still moving at 6 s: 0.31 units/s".
  std::string reason;
  float maxSpeed = 0;  // largest piece speed at 6 s, world units per second
  int enemiesDied = 0, blocksBroken = 0, tanksExploded = 0, leftFrame = 0;
};

// Runs the level that has just opened to kStabilitySeconds, one `frame` (of kSolverDt) at a
// time, observing each with `watch`, and judges what it saw. No input is given.
StabilityReport RunStabilityCheck(PieceWatch& watch, const std::function<void()>& frame);

// Opens level `level` (1-based) of the installed content for a new run, with the random
// source seeded by `seed`, and checks it. The game must be booted (BootGame, or
// ScriptedGame::Prepare); calls may follow one another in one process. The level stays open as
// it stands at the end of the check, for the caller to look at.
StabilityReport CheckLevelStability(int level, uint64_t seed = 1);
