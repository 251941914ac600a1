// ParticleSystem: CPU particles with a fixed budget made once. A burst of emission.burstCount
// particles is emitted on activation (playOnAwake) and on every Play; particles fly at
// startSpeed in a random direction of the shape's arc, fall under gravityModifier times world
// gravity, fade out over their life and are simulated in scaled time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

struct Sprite;

enum class MinMaxMode { kConstant, kTwoConstants };

// A number that is either constant or drawn uniformly between two bounds per particle.
struct MinMaxCurve {
  MinMaxMode mode = MinMaxMode::kConstant;
  float constant = 1;
  float constantMin = 1, constantMax = 1;
  MinMaxCurve() = default;
  MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
  MinMaxCurve(float min, float max)
      : mode(MinMaxMode::kTwoConstants), constantMin(min), constantMax(max) {}
  // A value for one particle; t is uniform in [0, 1].
  float Evaluate(float t) const {
    return mode == MinMaxMode::kConstant ? constant : constantMin + (constantMax - constantMin) * t;
  }
};

enum class GradientMode { kColor, kTwoColors };

// A colour that is either fixed or blended between two colours per particle.
struct MinMaxGradient {
  GradientMode mode = GradientMode::kColor;
  Color color = Color::white();
  Color colorMin = Color::white(), colorMax = Color::white();
  MinMaxGradient() = default;
  MinMaxGradient(Color c) : color(c), colorMin(c), colorMax(c) {}
  MinMaxGradient(Color min, Color max)
      : mode(GradientMode::kTwoColors), colorMin(min), colorMax(max) {}
  Color Evaluate(float t) const;
};

class ParticleSystem : public Renderer {
 public:
  struct MainModule {
    // Seconds a particle lives.
    MinMaxCurve startLifetime{1.0f};
    // World units per second at emission.
    MinMaxCurve startSpeed{5.0f};
    // World units (the picture's larger side).
    MinMaxCurve startSize{1.0f};
    // Degrees.
    MinMaxCurve startRotation{0.0f};
    MinMaxGradient startColor;
    // Multiple of world gravity (0, -9.81).
    float gravityModifier = 0;
    // Particle budget; the storage is made once with this size when the building template is
    // complete (or at the first Play for a system made outside a build, or after a change).
    int maxParticles = 64;
    // Seconds of emission; a looping system keeps emitting at rateOverTime.
    float duration = 1.0f;
    bool loop = false;
    // Emit the burst when the object becomes active.
    bool playOnAwake = true;
  } main;

  struct EmissionModule {
    // Particles emitted at once on Play.
    int burstCount = 10;
    // Particles per second while playing (0: bursts only).
    float rateOverTime = 0;
  } emission;

  struct ShapeModule {
    // Emission directions: an arc of this many degrees centred on the transform's up axis
    // rotated by the object's z rotation (360: every direction).
    float arc = 360;
    // Particles start anywhere inside this radius (world units).
    float radius = 0;
  } shape;

  struct TextureSheetAnimationModule {
    // Frame i's picture; only frame 0 is used.
    void SetSprite(int index, const Sprite* sprite);
    const Sprite* GetSprite(int index) const;
    const Sprite* frame0 = nullptr;
  } textureSheetAnimation;

  // End-of-life alpha and size factors (linear over each particle's life).
  float endAlpha = 0;
  float endSizeFactor = 1;

  ParticleSystem();
  ~ParticleSystem() override;

  // Starts emitting: the burst at once, then rateOverTime for duration (forever with loop).
  void Play();
  // Stops emitting; live particles play out.
  void Stop();
  // Removes every live particle.
  void Clear();
  // Emits count particles now (within the budget).
  void Emit(int count);
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || alive_ > 0; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return alive_; }

  void OnBuilt() override;
  void OnEnable() override;
  void Update() override;
  void Draw(RenderContext& context) override;

  struct Particle {
    Vector2 position, velocity;
    float age, lifetime, size, rotation;
    Color color;
  };
  // Live particles (first particleCount() entries).
  const Particle* particles() const { return pool_.data(); }

 private:
  void Reserve();
  float Next01();
  std::vector<Particle> pool_;
  int alive_ = 0;
  bool emitting_ = false;
  float emitClock_ = 0, emitCarry_ = 0;
  uint32_t rng_;
};
