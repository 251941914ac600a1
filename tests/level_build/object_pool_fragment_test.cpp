// The ability-2 fragment through its pool: throw, explosion on the first contact, retirement
// 1.2 s after the throw, reuse from any state; and the sandbox's heavy test ball.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/sandbox.h"
#include "slingshot/explosion_habilidad2.h"
#include "tests/level_build/object_pool_test_support.h"
#include "tests/run_binary.h"

namespace pool_test {
namespace {

// A static floor whose top is at y.
void Floor(float top) {
  GameObject* floor = GameObject::Create("Suelo");
  floor->transform().SetPosition({0, top - 0.5f, 0});
  floor->AddComponent<BoxCollider2D>()->size = {200, 1};
}

class FragmentTest : public PoolTest {
 protected:
  // Throws the next fragment from (0, 0) with no push: it falls freely.
  GameObject* Throw() {
    GameObject* g = Queue(1)[0];
    pool_->SpawnHabilidad2({0, 0, 0}, {}, {0, 0});
    return g;
  }
  static CircleCollider2D* Circle(GameObject* g) { return g->GetComponent<CircleCollider2D>(); }
  static const Sprite* SpriteOf(GameObject* g) { return g->GetComponent<SpriteRenderer>()->sprite; }
};

TEST_F(FragmentTest, FragmentThatHitsNothingKeepsItsRestingStateAndVanishesAt1_2s) {
  BuildScene();
  GameObject* g = Throw();
  StepSeconds(1.18f);
  ASSERT_TRUE(g->activeSelf());
  EXPECT_EQ(SpriteOf(g), &restingSprite_);
  EXPECT_FALSE(Circle(g)->isTrigger);
  EXPECT_FLOAT_EQ(Circle(g)->radius, 0.3f);
  EXPECT_EQ(g->transform().localScale(), (Vector3{1.5f, 1.5f, 1}));
  StepSeconds(0.04f);
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(FragmentTest, FragmentHittingSomethingAtOneSecondGoesOutAFifthOfASecondLater) {
  BuildScene();
  // Free fall from rest covers g t^2 / 2 in t; the circle's world radius is 0.3 * 1.5.
  Floor(-0.5f * 9.81f * 1.0f - 0.45f);
  GameObject* g = Throw();
  const float thrown = static_cast<float>(Time::time);
  float hit = -1;
  while (Time::time - thrown < 1.18f) {
    Engine::RunFrame(1.0f / 60.0f);
    if (hit < 0 && Circle(g)->isTrigger) hit = static_cast<float>(Time::time - thrown);
  }
  ASSERT_GT(hit, 0) << "the fragment exploded";
  EXPECT_NEAR(hit, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(Circle(g)->radius, 1);
  EXPECT_TRUE(g->GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_NE(SpriteOf(g), &restingSprite_) << "explosion frames are playing";
  ASSERT_TRUE(g->activeSelf());
  StepSeconds(0.03f);
  EXPECT_FALSE(g->activeSelf()) << "deactivated 0.2 s after the hit, 1.2 s after the throw";
  EXPECT_LT(g->transform().localScale().x, 3.0f) << "the growth never completes";
}

TEST_F(FragmentTest, ReusedFragmentStartsSolidWithTheRestingSprite) {
  BuildScene({10, 1, 1, 1, 1});
  Floor(-1.0f);
  GameObject* g = Throw();
  StepSeconds(0.6f);
  ASSERT_TRUE(Circle(g)->isTrigger) << "exploded on the floor";
  GameObject* again = Throw();  // the only fragment, still exploding
  ASSERT_EQ(again, g);
  EXPECT_EQ(SpriteOf(g), &restingSprite_);
  EXPECT_FALSE(Circle(g)->isTrigger);
  EXPECT_FLOAT_EQ(Circle(g)->radius, 0.3f);
  EXPECT_FALSE(g->GetComponent<Rigidbody2D>()->isKinematic());
  // What was left of the first throw no longer reaches the new one.
  StepSeconds(0.2f);
  EXPECT_EQ(g->transform().localScale(), (Vector3{1.5f, 1.5f, 1}));
  EXPECT_TRUE(g->activeSelf()) << "the first throw's end of life was cancelled";
}

TEST_F(PoolTest, SandboxBallAppearsAtItsTimeAndFallsOntoTheGround) {
  GameObject* floor = GameObject::Create("Suelo");
  floor->transform().SetPosition({0, -5.5f, 0});
  floor->AddComponent<BoxCollider2D>()->size = {200, 1};
  GameObject* ball = ScheduleDrop(1.0f, {3, 2}, {4, 0});
  const uint64_t objects = ObjectsMade();
  StepSeconds(0.95f);
  EXPECT_FALSE(ball->activeSelf());
  StepSeconds(0.1f);
  ASSERT_TRUE(ball->activeSelf());
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, 4, 0.1f);
  StepSeconds(4.0f);
  EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody2D>()->mass(), kBolaPruebaMasa);
  EXPECT_NEAR(ball->transform().position().y, -5 + kBolaPruebaRadio, 0.05f) << "rests on top";
  EXPECT_GT(ball->transform().position().x, 4) << "kept its push";
  EXPECT_EQ(ObjectsMade(), objects) << "nothing is made in play";
}

// The whole game, headless: a heavy ball dropped on level 1 shows up in the state dump.
TEST(SandboxRun, DropThroughTheExecutableShowsInTheDump) {
  // Folders of this process alone: both builds' suites may run this test at the same time.
  const std::string dump = ScratchPath("sandbox_drop_dump.json");
  const std::string data = ScratchPath("sandbox_drop_data");
  std::filesystem::remove(dump);
  std::filesystem::remove_all(data);
  const auto [code, out] = RunResortera("--headless --level 1 --frames 420 --data-dir " + data +
                                        " --drop 8,12,0,-5@3 --dump-state " + dump);
  EXPECT_EQ(code, 0) << out;
  std::ifstream in(dump);
  ASSERT_TRUE(in.good()) << out;
  const nlohmann::json state = nlohmann::json::parse(in);
  int balls = 0;
  for (const auto& o : state["objects"]) {
    if (o["name"] != "Bola de prueba") continue;
    ++balls;
    EXPECT_TRUE(o["active"].get<bool>());
    EXPECT_LT(o["position"][1].get<float>(), 11.0f) << "it fell from y = 12";
  }
  EXPECT_EQ(balls, 1);
  std::filesystem::remove(dump);
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace pool_test
