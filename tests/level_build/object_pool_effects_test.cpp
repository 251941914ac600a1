// Effect pools: filling, cycling, the impulses and timers of the ability objects, the puffs of
// the characters' reset, and spawns on keys that are missing or empty.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/level_build/object_pool_test_support.h"

namespace pool_test {
namespace {

// Spawns effects through the pool, advances engine time and checks which object was used, where it
// went and when it became inactive. A spawn takes the head of its key's queue and puts it at the
// tail, so the tests read Queue(key)[0] before a spawn to know the object to come, and the tail of
// key 0 afterwards to find the newest burst. Bursts are told apart by the look they were given.
// Nothing works before BuildScene, which makes pool_ and fills the queues, so changes to the
// container come ahead of it.
TEST_F(PoolTest, FillingMakesEveryQueueInactiveAtCreation) {
  BuildScene();
  const int sizes[5] = {10, 2, 3, 8, 25};
  for (int key = 0; key < 5; ++key) {
    SCOPED_TRACE(key);
    const std::vector<GameObject*> q = Queue(key);
    ASSERT_EQ(q.size(), static_cast<size_t>(sizes[key]));
    EXPECT_EQ(ActiveCount(q), 0);
  }
}

TEST_F(PoolTest, RepeatedTagStopsTheFilling) {
  container_.ObjectDictonary.push_back({0, &tParticulas_, 2});
  container_.ObjectDictonary.push_back({0, &tTrayectoria_, 3});
  container_.ObjectDictonary.push_back({4, &tTrayectoria_, 3});
  // With -1 for each key the fixture adds no entries of its own, leaving the three above as the
  // whole list.
  BuildScene({-1, -1, -1, -1, -1});
  EXPECT_EQ(AuthoringErrorCount(), 1);
  // Filling ends at the second entry for key 0, so key 4 gets no queue and key 0 keeps the 2
  // objects of its first entry.
  ASSERT_EQ(pool_->poolP.size(), 1u);
  EXPECT_EQ(Queue(0).size(), 2u);
}

// With size 1 every spawn moves the one object of the key, even while it is still in use.
TEST_F(PoolTest, SizeOneKeysHandOutTheSameObjectEveryTime) {
  BuildScene({1, 1, 1, 1, 1});
  struct Case {
    const char* name;
    int key;
    void (*spawn)(ObjectPool&, Vector3);
  };
  const Case cases[] = {
      {"burst", 0, [](ObjectPool& p, Vector3 at) { p.SpawnParticulas(at, {}, 0); }},
      {"fragment", 1,
       [](ObjectPool& p, Vector3 at) {
         p.SpawnHabilidad2(at, {}, {1, 0});
       }},
      {"ability 3", 2, [](ObjectPool& p, Vector3 at) { p.SpawnHabilidad3(at, {}, 0); }},
      {"ability 4", 3,
       [](ObjectPool& p, Vector3 at) {
         p.SpawnHabilidad4(at, 0, {1, 0});
       }},
      {"dot", 4, [](ObjectPool& p, Vector3 at) { p.SpwanTrayectoria(at, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* only = Queue(c.key)[0];
    c.spawn(*pool_, {1, 2, 0});
    Step(1);
    ASSERT_TRUE(only->activeSelf());
    // The position differs from the first one, so an object left where it was would fail, and no
    // frame runs before the check, which lets it compare exactly.
    c.spawn(*pool_, {-10, 20, 0});
    EXPECT_EQ(Queue(c.key), std::vector<GameObject*>{only});
    EXPECT_EQ(only->transform().position(), (Vector3{-10, 20, 0}));
  }
}

TEST_F(PoolTest, SpawnsUseTheObjectUsedLongestAgo) {
  BuildScene();
  const std::vector<GameObject*> dots = Queue(4);
  for (int i = 0; i < 3; ++i) pool_->SpwanTrayectoria({static_cast<float>(i), 0, 0}, true);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dots[i]->transform().position().x, i);
  // Three of the 25 dots were used, so the order is now 3 to 24, then 0, 1, 2, and the next spawn
  // takes dots[3].
  std::vector<GameObject*> expected(dots.begin() + 3, dots.end());
  expected.insert(expected.end(), dots.begin(), dots.begin() + 3);
  EXPECT_EQ(Queue(4), expected);
  // Hiding moves the dot too.
  pool_->SpwanTrayectoria({7, 7, 0}, false);
  EXPECT_FALSE(dots[3]->activeSelf());
  EXPECT_EQ(dots[3]->transform().position(), (Vector3{7, 7, 0}));
}

TEST_F(PoolTest, AbilityObjectsArePushedThirtyTimesTheirDirection) {
  BuildScene();
  struct Case {
    const char* name;
    int key;
    void (*spawn)(ObjectPool&);
    Vector2 impulse;
    float rotation;
  };
  const Case cases[] = {
      {"ability 3, y -1",
       2,
       [](ObjectPool& p) {
         // The y argument enters the impulse as it is, giving {30, -1}, and the rotation of 20
         // turns the object but not the push.
         p.SpawnHabilidad3({0, 0, 0}, Quaternion::Euler(0, 0, 20), -1);
       },
       {30, -1},
       20},
      {"ability 3, y 1",
       2,
       [](ObjectPool& p) {
         p.SpawnHabilidad3({0, 0, 0}, {}, 1);
       },
       {30, 1},
       0},
      {"ability 4, (1, 0.5)",
       3,
       [](ObjectPool& p) {
         // Here both parts are scaled: 30 times (1, 0.5) is (30, 15).
         p.SpawnHabilidad4({0, 0, 0}, 45, {1, 0.5f});
       },
       {30, 15},
       45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Key 2 holds three objects, so the second ability 3 case gets one that has not been pushed
    // yet, and its velocity comes from one impulse alone.
    GameObject* g = Queue(c.key)[0];
    c.spawn(*pool_);
    auto* rb = g->GetComponent<Rigidbody2D>();
    // Read before any frame runs, while the velocity is still the impulse divided by the mass.
    const Vector2 v = rb->velocity();
    EXPECT_NEAR(v.x * rb->mass(), c.impulse.x, 1e-3f);
    EXPECT_NEAR(v.y * rb->mass(), c.impulse.y, 1e-3f);
    EXPECT_FLOAT_EQ(g->transform().rotation(), c.rotation);
  }
}

// The burst most recently handed out (the tail of key 0).
GameObject* LastBurst(const std::vector<GameObject*>& bursts) {
  return bursts.back();
}

TEST_F(PoolTest, AbilityThreeTimerRetiresTheObjectDuringItsNewerFlight) {
  // There is one ability 3 object, so the second throw has to reuse the one whose timer is
  // running.
  BuildScene({10, 1, 1, 1, 1});
  GameObject* g = Queue(2)[0];
  pool_->SpawnHabilidad3({0, 0, 0}, Quaternion::Euler(0, 0, 20), 0);
  StepSeconds(3.0f);
  // The queue cycles back to the same object for a second throw from elsewhere.
  pool_->SpawnHabilidad3({-40, 30, 0}, Quaternion::Euler(0, 0, 50), 0);
  // This is 3 + 2.95 = 5.95 s after the first throw, just short of its timer; the next 0.1 s
  // passes the 6 s mark, only about 3 s into the second flight.
  StepSeconds(2.95f);
  EXPECT_TRUE(g->activeSelf());
  const Vector3 before = g->transform().position();
  StepSeconds(0.1f);
  EXPECT_FALSE(g->activeSelf()) << "the first timer still runs";
  GameObject* puff = LastBurst(Queue(0));
  EXPECT_TRUE(puff->activeSelf());
  EXPECT_EQ(LookOf(puff), 7);
  EXPECT_FLOAT_EQ(puff->transform().rotation(), 20) << "turned by the first spawn's rotation";
  // Where the object was then, on its second flight (the second push adds to the first).
  EXPECT_EQ(puff->transform().position(), g->transform().position());
  EXPECT_GT(g->transform().position().x, before.x) << "it flew on until the timer";
}

TEST_F(PoolTest, AbilityFourObjectVanishesAfterFiveSecondsWithoutRotation) {
  BuildScene();
  GameObject* g = Queue(3)[0];
  pool_->SpawnHabilidad4({0, 0, 0}, 30, {1, 0});
  StepSeconds(4.95f);
  EXPECT_TRUE(g->activeSelf());
  StepSeconds(0.1f);
  EXPECT_FALSE(g->activeSelf());
  GameObject* puff = LastBurst(Queue(0));
  EXPECT_EQ(LookOf(puff), 8);
  // The object was thrown at 30 degrees, yet its puff is unturned, unlike that of ability 3.
  EXPECT_FLOAT_EQ(puff->transform().rotation(), 0);
}

TEST_F(PoolTest, ResetOfTheCharactersRetiresActiveObjectsWithPuffsAndKeepsQueueOrder) {
  BuildScene();
  for (int i = 0; i < 3; ++i) pool_->SpwanTrayectoria({static_cast<float>(i), 0, 0}, true);
  pool_->SpawnHabilidad3({0, 5, 0}, {}, 0);
  pool_->SpawnHabilidad3({0, 6, 0}, {}, 1);
  // Taken after the spawns, since these have already moved objects to the tails of keys 2 and 4.
  std::vector<std::vector<GameObject*>> before;
  for (int key = 0; key < 5; ++key) before.push_back(Queue(key));

  pool_->DesactivarObjectosHabilidades();

  // Key 0 is left out because the puffs themselves cycle it.
  for (int key = 1; key < 5; ++key) EXPECT_EQ(Queue(key), before[key]) << "key " << key;
  for (int key = 1; key < 5; ++key) EXPECT_EQ(ActiveCount(Queue(key)), 0) << "key " << key;
  // Five bursts handed out, in key order: two of look 7, then three of look 9.
  const std::vector<GameObject*> bursts = Queue(0);
  ASSERT_EQ(bursts.size(), 10u);
  std::vector<int> looks;
  // Five of the ten bursts were handed out, so the unused ones are at 0 to 4 and the puffs at 5 to
  // 9, oldest first.
  for (size_t i = 5; i < 10; ++i) looks.push_back(LookOf(bursts[i]));
  EXPECT_EQ(looks, (std::vector<int>{7, 7, 9, 9, 9}));
  EXPECT_EQ(ActiveCount(bursts), 5);
}

TEST_F(PoolTest, BurstTakesTheLookAndPlaysWhereItWasPlacedThenSwitchesItselfOff) {
  BuildScene();
  GameObject* burst = Queue(0)[0];
  pool_->SpawnParticulas({3, 4, 0}, Quaternion::Euler(0, 0, 90), 2);
  EXPECT_EQ(LookOf(burst), 2);
  Step(1);
  auto* ps = burst->GetComponent<ParticleSystem>();
  ASSERT_GT(ps->particleCount(), 0);
  // Emitted at the spawn position, not where the burst was before.
  EXPECT_NEAR(ps->particles()[0].position.x, 3, 0.5f);
  EXPECT_NEAR(ps->particles()[0].position.y, 4, 0.5f);
  StepSeconds(1.2f);
  EXPECT_FALSE(burst->activeSelf());
}

TEST_F(PoolTest, SpawnOnAMissingOrEmptyKeyLogsAndShowsNothing) {
  std::vector<std::string> lines;
  SetLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  // -1 leaves keys 1 and 3 out altogether, while 0 gives keys 2 and 4 a queue with nothing in it;
  // both have to end in the same single error.
  BuildScene({10, -1, 0, -1, 0});
  struct Case {
    const char* name;
    void (*spawn)(ObjectPool&);
  };
  const Case cases[] = {
      {"key 1 undefined",
       [](ObjectPool& p) {
         p.SpawnHabilidad2({}, {}, {1, 1});
       }},
      {"key 2 empty", [](ObjectPool& p) { p.SpawnHabilidad3({}, {}, 1); }},
      {"key 3 undefined",
       [](ObjectPool& p) {
         p.SpawnHabilidad4({}, 0, {1, 1});
       }},
      {"key 4 empty", [](ObjectPool& p) { p.SpwanTrayectoria({}, true); }},
  };
  const uint64_t objects = ObjectsMade();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int errors = AuthoringErrorCount();
    // Drops what the build or the previous case logged, so the one line expected belongs to this
    // spawn.
    lines.clear();
    c.spawn(*pool_);
    EXPECT_EQ(AuthoringErrorCount(), errors + 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("key"), std::string::npos) << lines[0];
  }
  Step(2);
  EXPECT_EQ(ObjectsMade(), objects);
  EXPECT_EQ(ActiveCount(Queue(0)), 0);
  SetLogSink({});
}

TEST_F(PoolTest, BurstWithAnUnknownLookStillGoesBackToItsQueue) {
  BuildScene();
  // Only looks 0 to 9 exist, so 42 is past the end; the burst taken from the head must still be
  // put back, or the queue would drop to 9.
  pool_->SpawnParticulas({}, {}, 42);
  EXPECT_EQ(AuthoringErrorCount(), 1);
  EXPECT_EQ(Queue(0).size(), 10u);
}

}  // namespace
}  // namespace pool_test
