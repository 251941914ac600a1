// Sandbox for level designers: heavy test balls fired into the open level at given times, so
// a structure can be watched reacting without the slingshot.
#pragma once

#include "platform/core/math.h"

class GameObject;

// Test ball: a dynamic circle of radius 0.5 and mass 10 with a visible sprite.
inline constexpr float kBolaPruebaRadio = 0.5f;
inline constexpr float kBolaPruebaMasa = 10.0f;

// Makes one test ball in the current scene, inactive until `seconds` of scaled time have
// passed; then it appears at `position` (world units) with `velocity` (units per second). The
// ball is made now, so nothing is created in play. Returns the ball.
GameObject* ScheduleDrop(float seconds, Vector2 position, Vector2 velocity);
