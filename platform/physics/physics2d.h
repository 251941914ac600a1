// Physics2D: world settings, queries and the contact record of the 2D rigid-body simulation
// (Box2D underneath). The simulation steps inside the engine's fixed-step loop: transforms
// moved by code or tweens reach their bodies before each step, dynamic bodies write their pose
// back after it, and contact and trigger calls are dispatched once the step is over, so a
// handler may disable colliders, change bodies or deactivate objects.
#pragma once

#include <span>

#include "platform/core/math.h"

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a solid contact reports, at its beginning, to each of the two objects.
struct Collision2D {
  // The other object's collider, and the object it sits on.
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  // The other collider's rigid body (nullptr for a collider without one).
  Rigidbody2D* rigidbody = nullptr;
  // The receiving side's own collider.
  Collider2D* otherCollider = nullptr;
  // Velocity of the other body relative to this one at the contact point, in world units per
  // second, as it was before the solver resolved the impact. Same length on both sides.
  Vector2 relativeVelocity;
  // World point of the contact (the middle of the contact points).
  Vector2 point;
};

// How AddForce applies its vector.
enum class ForceMode2D {
  kForce,    // newtons, over the next step
  kImpulse,  // newton-seconds, at once
};

struct Physics2D {
  // World gravity in units per second squared; read before every step. Default (0, -9.81).
  static Vector2 gravity;
  // Solver iterations per step.
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  // The first enabled collider (triggers included) whose shape contains the world point, or
  // nullptr. Transforms and shape parameters changed since the last step are applied first.
  // Where several overlap: the one nearest the camera (smallest z), then one on a rigid body
  // before fixed scenery, then the oldest object.
  static Collider2D* OverlapPoint(Vector2 worldPoint);
  // Makes the simulation afresh from the components as they stand: the same bodies, shapes,
  // poses, velocities and sleep, without the history that orders the simulation's own lists
  // (which shapes were made, removed and moved before, and in what order), so that what follows
  // depends on where things are and how they move, not on what came before. Bodies and
  // colliders are made in their objects' creation order, except that the objects of `last` (none
  // below another) and everything below them come after the rest, in the order given: a pool
  // passes what it reuses by its place in the pool, which stays the same however the pool grew.
  // Contacts start again from nothing (pairs that touched do not report again), trigger
  // overlaps stand, and the steps start again from now (Engine::RestartFixedSteps). Not from
  // inside a contact or trigger call.
  static void Renew(std::span<GameObject* const> last = {});
  // Renewals since the start of the run (tests and tools: where an attempt's simulation began).
  static int RenewalCount();
  // Number of rigid bodies and colliders live in the simulation (tests, diagnostics).
  static int BodyCount();
  static int ColliderCount();

  // True while a step's contact and trigger calls run.
  static bool InContactCalls();
  // Called once after each step's contact and trigger calls, when set (the game hands over
  // what its handlers gathered there). nullptr: nothing.
  static void (*afterContactCalls)();
};
