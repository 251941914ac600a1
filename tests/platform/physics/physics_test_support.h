// Helpers for the physics and pointer tests: scene pieces on real Box2D and a component that
// records the physics and pointer calls it gets.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "tests/engine_fixture.h"

struct CallRecorder : Component {
  std::vector<Collision2D> collisions;
  std::vector<Collider2D*> triggers;
  int downs = 0, drags = 0, ups = 0;
  // Optional reaction, run inside the handler (as game code would).
  void (*onTrigger)(CallRecorder&, Collider2D&) = nullptr;
  void OnCollisionEnter2D(const Collision2D& c) override { collisions.push_back(c); }
  void OnTriggerEnter2D(Collider2D& other) override {
    triggers.push_back(&other);
    if (onTrigger != nullptr) onTrigger(*this, other);
  }
  void OnMouseDown() override { ++downs; }
  void OnMouseDrag() override { ++drags; }
  void OnMouseUp() override { ++ups; }
};

class PhysicsTest : public EngineTest {
 protected:
  // Every trigger search that looks only at what changed is checked against a search of every
  // trigger.
  void SetUp() override {
    EngineTest::SetUp();
    PhysicsWorld::Get().SetCheckTriggerSearch(true);
    mismatchesBefore_ = PhysicsWorld::Get().triggerSearchMismatches();
  }
  void TearDown() override {
    EXPECT_EQ(PhysicsWorld::Get().triggerSearchMismatches(), mismatchesBefore_)
        << "a partial trigger search differed from a search of every trigger";
    PhysicsWorld::Get().SetCheckTriggerSearch(false);
    EngineTest::TearDown();
  }

  // Frames of one fixed step each.
  static void FixedSteps(int n) { Step(n, 0.02f); }

  // Static ground whose top surface is at y = 0.
  static GameObject* Ground(float width = 40.0f) {
    GameObject* g = GameObject::Create("Ground");
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider2D>()->size = {width, 1.0f};
    return g;
  }
  static GameObject* Ball(Vector2 at, float radius = 0.5f, bool kinematic = false) {
    GameObject* b = GameObject::Create("Ball");
    b->transform().SetPosition(Vector3(at));
    b->AddComponent<Rigidbody2D>()->SetKinematic(kinematic);
    b->AddComponent<CircleCollider2D>()->radius = radius;
    return b;
  }
  static CallRecorder* Record(GameObject* o) { return o->AddComponent<CallRecorder>(); }

 private:
  int mismatchesBefore_ = 0;
};
