// Aiming: where a pull of the slingshot sends the character, and the pull that sends it
// through a point. Launch speed comes from the character's own rule (Ball::Fuerza); the flight
// is the ballistic arc of the world's gravity, as the trajectory preview draws it.
#pragma once

#include <optional>

#include "platform/core/math.h"

struct Slingshot {
  Vector2 anchor;           // rest point of the slingshot, world units
  float maxPotencia = 25;   // launch speed of a full pull, world units per second
  Vector2 gravity{0, -10};  // world gravity, world units per second squared
};

// A pull (from the anchor, world units) as elevation and length: the character flies off at
// `elevation` degrees above the +x axis, pulled `length` units the other way.
Vector2 PullFor(float elevationDegrees, float length);
// The elevation of a pull (degrees above the +x axis of the flight it launches).
float ElevationOf(Vector2 pull);

// A first shot moved the way a player's hand may slip: turned by `turnDegrees` and its
// effective pull (capped at the grab radius) scaled by `pullScale`.
Vector2 SlippedPull(Vector2 pull, float turnDegrees, float pullScale);

struct Launch {
  Vector2 start;     // where the character leaves the slingshot
  Vector2 velocity;  // its launch velocity, world units per second
};
// The launch of a pull; pulls longer than the grab radius stop at it.
Launch LaunchOf(const Slingshot& s, Vector2 pull);
// Position `seconds` after the launch along the arc.
Vector2 PositionAt(const Launch& launch, Vector2 gravity, float seconds);
// Seconds until the arc first reaches world x = `x` (nullopt when it never does).
std::optional<float> TimeToReachX(const Launch& launch, float x);

// The pull of `length` whose arc passes through `target`: the flatter (`high` false) or the
// steeper of the two arcs. nullopt when that speed cannot reach the target or the target does
// not lie ahead of the slingshot.
std::optional<Vector2> AimThrough(const Slingshot& s, float length, Vector2 target, bool high);
