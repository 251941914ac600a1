// OnBuilt: a component made by a template hears once that the build is complete, before any
// Awake of that build and whether or not its object is active; one made outside a build never
// does. Pooled particle effects rely on it to make their storage with the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "tests/engine_fixture.h"

namespace {
std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  std::string label;
  void OnBuilt() override { g_events.push_back(label + ".built"); }
  void Awake() override { g_events.push_back(label + ".awake"); }
};

class BuildHookTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
  }
};

GameObject* BuildTree() {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Recorder>()->label = "root";
  GameObject* hidden = GameObject::Create("hidden");
  hidden->transform().SetParent(&root->transform(), false);
  hidden->AddComponent<Recorder>()->label = "hidden";
  hidden->SetActive(false);
  return root;
}

TEST_F(BuildHookTest, EveryBuiltComponentHearsItOnceBeforeAnyAwake) {
  const Template t{"tree", BuildTree};
  GameObject* root = Instantiate(t);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(g_events, (std::vector<std::string>{"root.built", "hidden.built", "root.awake"}));
  // Later activations and frames never repeat it.
  root->transform().GetChild(0)->gameObject().SetActive(true);
  Step(2);
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"root.built", "hidden.built", "root.awake", "hidden.awake"}));
}

TEST_F(BuildHookTest, ComponentsMadeOutsideABuildDoNotHearIt) {
  GameObject* go = GameObject::Create("loose");
  go->SetActive(false);  // so that Awake comes after the label is set
  go->AddComponent<Recorder>()->label = "loose";
  go->SetActive(true);
  Step(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"loose.awake"}));
}

TEST_F(BuildHookTest, AParticleEffectBuiltInactiveBurstsWithinItsBudgetWhenActivated) {
  const Template t{"debris", [] {
                     GameObject* go = GameObject::Create("debris");
                     auto* ps = go->AddComponent<ParticleSystem>();
                     ps->main.maxParticles = 5;  // set after the component is made
                     ps->emission.burstCount = 12;
                     go->SetActive(false);
                     return go;
                   }};
  GameObject* go = Instantiate(t);
  auto* ps = go->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  const ParticleSystem::Particle* storage = ps->particles();
  EXPECT_NE(storage, nullptr);  // made with the build, though never shown yet
  EXPECT_EQ(ps->particleCount(), 0);
  go->SetActive(true);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(ps->particles(), storage);  // the first burst used the storage made at the build
}
}  // namespace
