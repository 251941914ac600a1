// Math: small vector, colour and scalar helpers in world units (2D game, z kept for depth).
#pragma once

#include <cmath>
#include <cstdint>

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vector2&) const = default;
  // Squared length (no square root).
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Length.
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector in the same direction; zero stays zero.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  // The x and y components.
  constexpr Vector2 xy() const { return {x, y}; }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Component-wise product.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
};

// A rotation in the plane: degrees about z. Stands where an engine would pass a quaternion.
struct Quaternion {
  float z = 0;
  static constexpr Quaternion identity() { return {}; }
  static constexpr Quaternion Euler(float, float, float zDegrees) { return {zDegrees}; }
  constexpr bool operator==(const Quaternion&) const = default;
};

// Colour with 0..1 channels.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
};

// Colour with 8-bit channels; converts to 0..1 channels by channel / 255.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline constexpr int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
// Linear interpolation with t clamped to 0..1.
inline constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
// Linear interpolation without clamping.
inline constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * Clamp01(t);
}
// Shortest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// Critically damped smoothing of current toward target; velocity is the caller's state.
// smoothTime is roughly the time to reach the target, deltaTime the step in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
}  // namespace Mathf
