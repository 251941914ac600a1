// Physics overhead: 200 dynamic boxes settling on a ground for 600 fixed steps, once through the
// engine layer (objects, transforms, colliders, event dispatch, the whole frame) and once on
// bare Box2D with the same bodies. Prints the cost ratio and heap allocations per step after
// warm-up.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"

namespace {
constexpr int kBoxes = 200;
constexpr int kColumns = 20;
constexpr int kSteps = 600;
constexpr int kWarmup = 100;
constexpr int kRuns = 5;
constexpr float kDt = 0.02f;
constexpr float kFriction = 0.4f;

// Box i of the scene: columns of unit boxes, a little apart, dropped from just above the ground.
b2Vec2 BoxPosition(int i) {
  int col = i % kColumns, row = i / kColumns;
  return {static_cast<float>(col - kColumns / 2) * 1.5f,
          0.5f + static_cast<float>(row) * 1.05f + 0.1f};
}

// Something for the contact calls to do, so dispatch is paid for.
struct ContactCounter : Component {
  int contacts = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++contacts; }
};

struct Result {
  double seconds = 0;
  long long allocations = 0;
};

Result RunBare() {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  groundDef.position.Set(0, -0.5f);
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape groundShape;
  groundShape.SetAsBox(30, 0.5f);
  b2FixtureDef gf;
  gf.shape = &groundShape;
  gf.friction = kFriction;
  gf.density = 1;
  ground->CreateFixture(&gf);
  for (int i = 0; i < kBoxes; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = BoxPosition(i);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = kFriction;
    body->CreateFixture(&fd);
  }
  Result r;
  long long before = 0;
  auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) {
    if (s == kWarmup) before = alloc_counter::Count();
    world.Step(kDt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.allocations = alloc_counter::Count() - before;
  return r;
}

// full: whole engine frames (every component pass, tweens, ...); otherwise the physics system's
// fixed step alone, the part the physics layer adds over Box2D.
Result RunEngine(bool full) {
  Engine::Reset();
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider2D>()->size = {60, 1};
  for (int i = 0; i < kBoxes; ++i) {
    GameObject* box = GameObject::Create("Box");
    b2Vec2 p = BoxPosition(i);
    box->transform().SetPosition({p.x, p.y, 0});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>()->size = {1, 1};
    box->AddComponent<ContactCounter>();
  }
  Engine::RunFrame(0);  // Start pass, no step
  Result r;
  long long before = 0;
  auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) {
    if (s == kWarmup) before = alloc_counter::Count();
    if (full) {
      Engine::RunFrame(kDt);  // exactly one fixed step per frame
    } else {
      PhysicsWorld::Get().FixedStep(kDt);
    }
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.allocations = alloc_counter::Count() - before;
  Engine::Reset();
  return r;
}
}  // namespace

int main() {
  // Interleaved runs, best of each, so both see the same machine state.
  Result bare{1e9, 0}, engine{1e9, 0}, frames{1e9, 0};
  for (int i = 0; i < kRuns; ++i) {
    Result b = RunBare();
    Result e = RunEngine(false);
    Result f = RunEngine(true);
    bare.seconds = std::min(bare.seconds, b.seconds);
    engine.seconds = std::min(engine.seconds, e.seconds);
    frames.seconds = std::min(frames.seconds, f.seconds);
    bare.allocations = b.allocations;
    engine.allocations = std::max(e.allocations, f.allocations);
  }
  double ratio = engine.seconds / bare.seconds;
  double perStep = static_cast<double>(engine.allocations) / (kSteps - kWarmup);
  std::printf("bare Box2D   : %.3f ms for %d steps (%lld allocations after warm-up)\n",
              bare.seconds * 1e3, kSteps, bare.allocations);
  std::printf("physics layer: %.3f ms for %d steps (%lld allocations after warm-up)\n",
              engine.seconds * 1e3, kSteps, engine.allocations);
  std::printf("whole frames : %.3f ms for %d frames (ratio %.3f, includes every component pass)\n",
              frames.seconds * 1e3, kSteps, frames.seconds / bare.seconds);
  std::printf("goal physics_overhead_ratio %.3f 1.15 %s\n", ratio, ratio <= 1.15 ? "ok" : "short");
  if (alloc_counter::kActive)
    std::printf("goal physics_allocations_per_step %.3f 0 %s\n", perStep,
                engine.allocations == 0 ? "ok" : "short");
  else
    std::printf("goal physics_allocations_per_step -1 0 short\n");
  return 0;
}
