// World bookkeeping under hooks that destroy or switch things while the world is tearing down.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/engine_fixture.h"

namespace {
std::vector<std::string> g_log;

// Destroys another object from its own OnDestroy.
class DestroysOther : public Component {
 public:
  GameObject* other = nullptr;
  void OnDestroy() override {
    g_log.push_back("destroy " + gameObject().name());
    GameObject::Destroy(other);
  }
};

class RecordsDestroy : public Component {
 public:
  void OnDestroy() override { g_log.push_back("destroy " + gameObject().name()); }
};

class Recorder : public Component {
 public:
  void Update() override { g_log.push_back("update " + gameObject().name()); }
  void OnDestroy() override { g_log.push_back("destroy " + gameObject().name()); }
};

// Overrides nothing per frame: the world never visits it in its passes.
class Passive : public Component {};

class WorldDestroyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
};

TEST_F(WorldDestroyTest, ObjectDestroyedByAnOnDestroyHookIsTornDownBeforeItIsFreed) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  first->AddComponent<DestroysOther>()->other = second;
  second->AddComponent<RecordsDestroy>();
  ObjectHandle secondHandle = second->handle();

  GameObject::Destroy(first);
  Step(1);

  // The second object got its own OnDestroy (run on freed memory, the sanitizer build fails).
  EXPECT_EQ(g_log, (std::vector<std::string>{"destroy first", "destroy second"}));
  EXPECT_FALSE(secondHandle.IsAlive());
  EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(WorldDestroyTest, DestroyedChildLeavesItsLivingParent) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  GameObject::Destroy(child);
  Step(1);
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(WorldDestroyTest, ComponentsWithAndWithoutPerFrameHooksLiveSideBySide) {
  GameObject* object = GameObject::Create("mixed");
  object->AddComponent<Passive>();
  object->AddComponent<Recorder>();
  Step(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"update mixed", "update mixed"}));
}

TEST_F(WorldDestroyTest, ComponentSwitchedOffBeforeItsStartStartsWhenSwitchedOnAgain) {
  GameObject* object = GameObject::Create("late");
  auto* recorder = object->AddComponent<Recorder>();
  recorder->SetEnabled(false);
  Step(3);
  EXPECT_TRUE(g_log.empty());
  recorder->SetEnabled(true);
  Step(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"update late"}));
}
}  // namespace
