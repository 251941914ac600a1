// Component lifecycle: call order, late activation, template builds, end-of-frame destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/timing/timed_sequence.h"
#include "platform/timing/tween.h"
#include "tests/engine_fixture.h"

namespace {
std::vector<std::string> g_calls;

// Records every hook as "name:Hook".
struct Recorder : Component {
  std::string name;
  explicit Recorder(std::string n) : name(std::move(n)) {}
  void Note(const char* hook) { g_calls.push_back(name + ":" + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

using Calls = std::vector<std::string>;

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(LifecycleTest, AwakeThenStartThenUpdateAndLateUpdate) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  EXPECT_EQ(g_calls, Calls({"a:Awake", "a:OnEnable"}));  // at once, outside a build
  Step(2);
  EXPECT_EQ(g_calls, Calls({"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                            "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallsUntilActivatedThenStartsBeforeItsFirstUpdate) {
  GameObject* o = GameObject::Create("late");
  o->SetActive(false);
  o->AddComponent<Recorder>("late");
  Step(3);
  EXPECT_TRUE(g_calls.empty());
  o->SetActive(true);
  EXPECT_EQ(g_calls, Calls({"late:Awake", "late:OnEnable"}));
  Step(1);
  EXPECT_EQ(g_calls,
            Calls({"late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectActivatedDuringUpdateStartsNextFrameBeforeItsUpdate) {
  struct Activator : Component {
    GameObject* target = nullptr;
    void Update() override {
      if (target != nullptr) target->SetActive(true);
      target = nullptr;
    }
  };
  GameObject* late = GameObject::Create("late");
  late->SetActive(false);
  late->AddComponent<Recorder>("late");
  GameObject::Create("switch")->AddComponent<Activator>()->target = late;
  Step(1);
  // Activated mid-Update: awake at once, no Update on a component that has not started.
  EXPECT_EQ(g_calls, Calls({"late:Awake", "late:OnEnable"}));
  Step(1);
  EXPECT_EQ(g_calls,
            Calls({"late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAndInactiveParentGetNoUpdates) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  Recorder* r = child->AddComponent<Recorder>("child");
  Step(1);
  g_calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  Step(1);
  r->SetEnabled(false);
  parent->SetActive(true);
  Step(1);
  EXPECT_EQ(g_calls, Calls({"child:OnDisable"}));
  r->SetEnabled(true);
  Step(1);
  EXPECT_EQ(g_calls,
            Calls({"child:OnDisable", "child:OnEnable", "child:Update", "child:LateUpdate"}));
}

// Looks up a component that the build adds after this one.
struct NeedsChild : Component {
  Recorder* found = nullptr;
  bool awoken = false;
  void Awake() override {
    awoken = true;
    found = gameObject().GetComponentInChildren<Recorder>();
  }
};

TEST_F(LifecycleTest, TemplateBuildAwakesComponentsOnlyWhenTheTreeIsComplete) {
  bool awokenDuringBuild = true;
  NeedsChild* root = nullptr;
  Template t{"turret", [&] {
               GameObject* o = GameObject::Create("turret");
               root = o->AddComponent<NeedsChild>();
               GameObject* barrel = GameObject::Create("barrel");
               barrel->transform().SetParent(&o->transform());
               barrel->AddComponent<Recorder>("barrel");
               awokenDuringBuild = root->awoken || !g_calls.empty();
               return o;
             }};
  GameObject* made = Instantiate(t, {2, 3, 0}, Quaternion::Euler(0, 0, 45));
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(awokenDuringBuild);
  EXPECT_TRUE(root->awoken);
  EXPECT_NE(root->found, nullptr);
  EXPECT_EQ(g_calls, Calls({"barrel:Awake", "barrel:OnEnable"}));
  EXPECT_EQ(made->transform().position(), Vector3(2, 3, 0));
  EXPECT_FLOAT_EQ(made->transform().rotation(), 45);
}

TEST_F(LifecycleTest, EmptyTemplateIsAnAuthoringErrorNotACrash) {
  EXPECT_EQ(Instantiate(Template{"nothing", nullptr}), nullptr);
  EXPECT_FALSE(World::Get().InBuild());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool sawVictimAfterDestroy = false;
    void Update() override {
      if (victim == nullptr) return;
      ObjectHandle h = victim->handle();
      GameObject::Destroy(victim);
      sawVictimAfterDestroy = h.Get() == victim && victim->IsDestroyed();
      victim = nullptr;
    }
  };
  Killer* killer = GameObject::Create("killer")->AddComponent<Killer>();
  GameObject* victim = GameObject::Create("victim");
  GameObject* child = GameObject::Create("victim-child");
  child->transform().SetParent(&victim->transform());
  victim->AddComponent<Recorder>("victim");
  child->AddComponent<Recorder>("child");
  ObjectHandle victimHandle = victim->handle(), childHandle = child->handle();
  Step(1);
  g_calls.clear();
  killer->victim = victim;
  Step(1);
  EXPECT_TRUE(killer->sawVictimAfterDestroy);
  // The victim's LateUpdate still ran in the frame of the Destroy, then it was torn down.
  EXPECT_EQ(g_calls,
            Calls({"victim:Update", "child:Update", "victim:LateUpdate", "child:LateUpdate",
                   "victim:OnDisable", "victim:OnDestroy", "child:OnDisable", "child:OnDestroy"}));
  EXPECT_EQ(victimHandle.Get(), nullptr);
  EXPECT_EQ(childHandle.Get(), nullptr);  // children go with their parent
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  EXPECT_EQ(World::Get().objectCount(), 1u);
  // A new object may reuse the slot: the old handle stays stale.
  GameObject* fresh = GameObject::Create("fresh");
  EXPECT_EQ(victimHandle.Get(), nullptr);
  EXPECT_EQ(fresh->handle().Get(), fresh);
}
}  // namespace

namespace {
TEST_F(LifecycleTest, ResetDropsWhatOnDestroyHooksStarted) {
  struct Parting : Component {
    float value = 0;
    void OnDestroy() override {
      Tweens::Float(
          {}, [] { return 0.0f; }, [](float) {}, 1, 1);
      TimedSequences::Start({}, [](Parting*) -> Sequence { co_await Wait(1); }(this));
    }
  };
  GameObject::Create()->AddComponent<Parting>();
  Engine::Reset();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(TimedSequences::RunningCount(), 0);
}
}  // namespace

namespace {
// Components switched off and on by another's Update, before and after it in creation order,
// get the Update calls a walk of every component in creation order would give: one switched on
// behind the walk waits for the next frame, one ahead of it is reached, one switched off is
// skipped, and one switched off and on again behind the walk is not called twice.
TEST_F(LifecycleTest, ComponentsSwitchedDuringAPassAreReachedAsInCreationOrder) {
  struct Switcher : Component {
    std::vector<Component*> off, on;
    void Update() override {
      g_calls.push_back("switch:Update");
      for (Component* c : off) c->SetEnabled(false);
      for (Component* c : on) c->SetEnabled(true);
      off.clear();
      on.clear();
    }
  };
  auto make = [](const char* name) {
    return GameObject::Create(name)->AddComponent<Recorder>(name);
  };
  Recorder* early = make("early");
  Recorder* sleeper = make("sleeper");
  Switcher* sw = GameObject::Create("switch")->AddComponent<Switcher>();
  Recorder* next = make("next");
  Recorder* late = make("late");
  Step(1);  // everyone starts
  sleeper->SetEnabled(false);
  late->SetEnabled(false);
  g_calls.clear();
  sw->off = {early, next};
  sw->on = {early, sleeper, late};
  Step(1);
  EXPECT_EQ(g_calls, Calls({"early:Update", "switch:Update", "early:OnDisable", "next:OnDisable",
                            "early:OnEnable", "sleeper:OnEnable", "late:OnEnable", "late:Update",
                            "early:LateUpdate", "sleeper:LateUpdate", "late:LateUpdate"}));
  g_calls.clear();
  Step(1);
  EXPECT_EQ(g_calls, Calls({"early:Update", "sleeper:Update", "switch:Update", "late:Update",
                            "early:LateUpdate", "sleeper:LateUpdate", "late:LateUpdate"}));
}
}  // namespace

namespace {
// A hook that makes more updating components than the pass list has room for: the walk goes
// on over the grown list from the same place, and the newcomers start on the next frame.
TEST_F(LifecycleTest, APassGoesOnRightWhenItsListOutgrowsItsRoomDuringAHook) {
  struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  struct Spawner : Component {
    std::vector<Counter*> made;
    void Update() override {
      g_calls.push_back("spawn:Update");
      if (!made.empty()) return;
      for (int i = 0; i < 3000; ++i)
        made.push_back(GameObject::Create("counter")->AddComponent<Counter>());
    }
  };
  GameObject::Create("before")->AddComponent<Recorder>("before");
  Spawner* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
  GameObject::Create("after")->AddComponent<Recorder>("after");
  Step(1);
  EXPECT_EQ(g_calls, Calls({"before:Awake", "before:OnEnable", "after:Awake", "after:OnEnable",
                            "before:Start", "after:Start", "before:Update", "spawn:Update",
                            "after:Update", "before:LateUpdate", "after:LateUpdate"}));
  ASSERT_EQ(spawner->made.size(), 3000u);
  for (const Counter* c : spawner->made) EXPECT_EQ(c->updates, 0);
  Step(1);
  for (const Counter* c : spawner->made) ASSERT_EQ(c->updates, 1);
}
}  // namespace
