// CPU particles: a fixed pool, live particles packed at the front (a dead one is replaced by
// the last live one), simulated in scaled time in Update.
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"

#include <cmath>
#include <cstring>

#include "platform/core/time.h"
#include "platform/render/render_context.h"
#include "platform/render/render_registry.h"
#include "platform/render/sprite.h"
#include "platform/render/sprites.h"
#include "platform/scene/transform.h"

Color MinMaxGradient::Evaluate(float t) const {
  if (mode == GradientMode::kColor) return color;
  return {colorMin.r + (colorMax.r - colorMin.r) * t, colorMin.g + (colorMax.g - colorMin.g) * t,
          colorMin.b + (colorMax.b - colorMin.b) * t, colorMin.a + (colorMax.a - colorMin.a) * t};
}

void ParticleSystem::TextureSheetAnimationModule::SetSprite(int index, const Sprite* sprite) {
  if (index == 0) frame0 = sprite;
}

const Sprite* ParticleSystem::TextureSheetAnimationModule::GetSprite(int index) const {
  return index == 0 ? frame0 : nullptr;
}

// Its own random stream, so effects never shift the game's seeded random sequence.
ParticleSystem::ParticleSystem()
    : rng_(static_cast<uint32_t>(render_registry::NextSerial() * 2654435761u) | 1u) {}
ParticleSystem::~ParticleSystem() = default;

float ParticleSystem::Next01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Reserve() {
  const size_t budget = static_cast<size_t>(main.maxParticles > 0 ? main.maxParticles : 0);
  if (pool_.size() != budget) {
    pool_.assign(budget, Particle{});
    alive_ = 0;
  }
}

// Pooled effects are built inactive: their storage is made with the pool, not at the first
// burst in play.
void ParticleSystem::OnBuilt() {
  Reserve();
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
  Reserve();
  emitting_ = true;
  emitClock_ = 0;
  emitCarry_ = 0;
  Emit(emission.burstCount);
}

void ParticleSystem::Stop() {
  emitting_ = false;
}

void ParticleSystem::Clear() {
  alive_ = 0;
}

void ParticleSystem::Emit(int count) {
  if (pool_.empty()) Reserve();
  const Vector3 origin = transform().position();
  const float up = (transform().rotation() + 90.0f) * Mathf::Deg2Rad;
  const float arc = Mathf::Clamp(shape.arc, 0.0f, 360.0f) * Mathf::Deg2Rad;
  for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) {
    Particle& p = pool_[static_cast<size_t>(alive_++)];
    const float angle = up + (Next01() - 0.5f) * arc;
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    const float r = shape.radius * std::sqrt(Next01());
    p.position = origin.xy() + dir * r;
    p.velocity = dir * main.startSpeed.Evaluate(Next01());
    p.age = 0;
    p.lifetime = std::max(1e-3f, main.startLifetime.Evaluate(Next01()));
    p.size = main.startSize.Evaluate(Next01());
    p.rotation = main.startRotation.Evaluate(Next01());
    p.color = main.startColor.Evaluate(Next01());
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime;
  if (emitting_) {
    emitClock_ += dt;
    if (emission.rateOverTime > 0) {
      emitCarry_ += emission.rateOverTime * dt;
      const int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
    }
    if (!main.loop && emitClock_ >= main.duration) emitting_ = false;
  }
  if (alive_ == 0) return;
  // Velocity and position move as one pair of lanes. Adding -0 leaves every x as it is (signed
  // zeros too), so each lane works out what the one-float-at-a-time steps would.
  using Lanes = float __attribute__((vector_size(8)));
  const Lanes gravity = {-0.0f, -9.81f * main.gravityModifier * dt};
  const Lanes step = {dt, dt};
  // A pointer walk over the live range, which a dead particle shortens from the back.
  Particle* const first = pool_.data();
  Particle* end = first + alive_;
  for (Particle* p = first; p < end;) {
    p->age += dt;
    if (p->age >= p->lifetime) {
      *p = *--end;
      continue;
    }
    void* const v = &p->velocity;
    void* const x = &p->position;
    Lanes velocity, position;
    std::memcpy(&velocity, v, sizeof velocity);
    std::memcpy(&position, x, sizeof position);
    velocity += gravity;
    position += velocity * step;
    std::memcpy(v, &velocity, sizeof velocity);
    std::memcpy(x, &position, sizeof position);
    ++p;
  }
  alive_ = static_cast<int>(end - first);
}

void ParticleSystem::Draw(RenderContext& rc) {
  if (alive_ == 0) return;
  const Sprite* sprite =
      textureSheetAnimation.frame0 ? textureSheetAnimation.frame0 : Sprites::White();
  SDL_Texture* texture = rc.Texture(sprite);
  if (texture == nullptr) return;
  const float aspect = sprite->height > 0
                           ? static_cast<float>(sprite->width) / static_cast<float>(sprite->height)
                           : 1;
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = pool_[static_cast<size_t>(i)];
    const float t = p.age / p.lifetime;
    const float size = p.size * (1 + (endSizeFactor - 1) * t) * rc.ppu;
    // startSize is the larger side of the picture.
    const float w = aspect >= 1 ? size : size * aspect, h = aspect >= 1 ? size / aspect : size;
    const float c = std::cos(p.rotation * Mathf::Deg2Rad),
                s = std::sin(p.rotation * Mathf::Deg2Rad);
    const float cx = rc.PixelX(p.position.x), cy = rc.PixelY(p.position.y);
    Color col = p.color;
    col.a *= 1 + (endAlpha - 1) * t;
    const int base = static_cast<int>(rc.vertices.size());
    static constexpr float kCorner[4][2] = {
        {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const auto& k : kCorner) {
      const float lx = k[0] * w, ly = k[1] * h;
      rc.Vertex(cx + lx * c - ly * s, cy - (lx * s + ly * c), col, k[0] + 0.5f, 0.5f - k[1]);
    }
    for (int idx : {0, 1, 2, 0, 2, 3}) rc.indices.push_back(base + idx);
  }
  rc.Flush(texture);
}
