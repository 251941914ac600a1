// Services plugged into the frame: each per-frame hook reaches the systems that override it, in
// the order they were added, and nothing after they are taken out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "tests/engine_fixture.h"

namespace {
std::vector<std::string> g_calls;

struct Drawer : EngineSystem {
  void Render() override { g_calls.push_back("draw:render"); }
};
struct Stepper : EngineSystem {
  void BeginFrame() override { g_calls.push_back("step:begin"); }
  void FixedStep(float dt) override { g_calls.push_back("step:fixed " + std::to_string(dt)); }
};
// Overrides reached through a class in between, and a system known only as an EngineSystem.
struct Listener : EngineSystem {
  void BeginFrame() override { g_calls.push_back(name + ":begin"); }
  void FixedStep(float) override { g_calls.push_back(name + ":fixed"); }
  void Render() override { g_calls.push_back(name + ":render"); }
  std::string name;
};
struct Inherited final : Listener {};

class EngineSystemsTest : public EngineTest {
 protected:
  void TearDown() override {
    for (EngineSystem* s :
         std::initializer_list<EngineSystem*>{&drawer, &stepper, &inherited, &plain})
      Engine::RemoveSystem(s);
    g_calls.clear();
    EngineTest::TearDown();
  }
  Drawer drawer;
  Stepper stepper;
  Inherited inherited;
  Listener plain;
};

TEST_F(EngineSystemsTest, EachHookReachesItsSystemsInTheOrderAdded) {
  inherited.name = "inherited";
  plain.name = "plain";
  Engine::AddSystem(&drawer);
  Engine::AddSystem(&stepper);
  Engine::AddSystem(&inherited);
  Engine::AddSystem(static_cast<EngineSystem*>(&plain));
  Engine::AddSystem(&drawer);  // a second time: still one entry
  g_calls.clear();

  Step(1, Time::fixedDeltaTime);  // exactly one fixed step
  const std::string dt = std::to_string(Time::fixedDeltaTime);
  const std::vector<std::string> frame = {"step:begin",       "inherited:begin",  "plain:begin",
                                          "step:fixed " + dt, "inherited:fixed",  "plain:fixed",
                                          "draw:render",      "inherited:render", "plain:render"};
  EXPECT_EQ(g_calls, frame);

  Engine::RemoveSystem(&inherited);
  Engine::RemoveSystem(&drawer);
  g_calls.clear();
  Step(1, Time::fixedDeltaTime);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"step:begin", "plain:begin", "step:fixed " + dt,
                                               "plain:fixed", "plain:render"}));
}
}  // namespace
