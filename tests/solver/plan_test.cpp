// The messages between the solver's search and its game side read back as they were sent:
// every field with a value no other field has, so one written or read as another shows, and
// floats bit for bit.
#include "solver/plan.h"

#include <gtest/gtest.h>

namespace {

// Through text, as the fork tree carries them.
nlohmann::json Sent(const nlohmann::json& j) {
  return nlohmann::json::parse(j.dump());
}

TEST(SolverMessages, AShotReadsBackAsItWasSent) {
  PlannedShot s;
  s.character = 3;
  s.pull = {-2.4123457f, 0.8765433f};
  s.abilityAfter = 0.65f;
  s.frame = 417;
  s.random = true;
  const PlannedShot back = ShotFromJson(Sent(ToJson(s)));
  EXPECT_EQ(back.character, 3);
  EXPECT_EQ(back.pull.x, s.pull.x);
  EXPECT_EQ(back.pull.y, s.pull.y);
  ASSERT_TRUE(back.abilityAfter.has_value());
  EXPECT_EQ(*back.abilityAfter, 0.65f);
  EXPECT_EQ(back.frame, 417);
  EXPECT_TRUE(back.random);

  PlannedShot plain;
  plain.pull = {1, 2};
  const PlannedShot plainBack = ShotFromJson(Sent(ToJson(plain)));
  EXPECT_FALSE(plainBack.abilityAfter.has_value()) << "no ability stays no ability";
  EXPECT_FALSE(plainBack.random);
  EXPECT_EQ(plainBack.character, 1);
}

TEST(SolverMessages, AShotResultReadsBackAsItWasSent) {
  ShotResult r;
  r.launched = true;
  r.startFrame = 301;
  r.simulatedSeconds = 9.25;
  DecisionPoint& d = r.after;
  d.won = false;
  d.lost = true;
  d.score = 48123;
  d.charactersLeft = 2;
  d.nextKind = 5;
  d.enemiesKilled = 3;
  d.blocksBroken = 11;
  d.tanksExploded = 4;
  d.enemies = {{1.5f, -3.25f}, {7, 8}};
  d.tanks = {{-0.125f, 2.5f}};
  d.frame = 977;
  const ShotResult back = ShotResultFromJson(Sent(ToJson(r)));
  EXPECT_TRUE(back.launched);
  EXPECT_EQ(back.startFrame, 301);
  EXPECT_DOUBLE_EQ(back.simulatedSeconds, 9.25);
  const DecisionPoint& b = back.after;
  EXPECT_FALSE(b.won);
  EXPECT_TRUE(b.lost);
  EXPECT_EQ(b.score, 48123);
  EXPECT_EQ(b.charactersLeft, 2);
  EXPECT_EQ(b.nextKind, 5);
  EXPECT_EQ(b.enemiesKilled, 3);
  EXPECT_EQ(b.blocksBroken, 11);
  EXPECT_EQ(b.tanksExploded, 4);
  ASSERT_EQ(b.enemies.size(), 2u);
  EXPECT_EQ(b.enemies[0].x, 1.5f);
  EXPECT_EQ(b.enemies[0].y, -3.25f);
  EXPECT_EQ(b.enemies[1].x, 7);
  ASSERT_EQ(b.tanks.size(), 1u);
  EXPECT_EQ(b.tanks[0].x, -0.125f);
  EXPECT_EQ(b.tanks[0].y, 2.5f);
  EXPECT_EQ(b.frame, 977);

  DecisionPoint won;
  won.won = true;
  EXPECT_TRUE(DecisionFromJson(Sent(ToJson(won))).won);
  EXPECT_FALSE(DecisionFromJson(Sent(ToJson(won))).lost);
}

TEST(SolverMessages, AnEndingReadsBackAsItWasSent) {
  Ending e;
  e.frames = 526;
  e.hash = 0xfedcba9876543210ull;
  e.simulatedSeconds = 10.52;
  const Ending back = EndingFromJson(Sent(ToJson(e)));
  EXPECT_EQ(back.frames, 526);
  EXPECT_EQ(back.hash, 0xfedcba9876543210ull);
  EXPECT_DOUBLE_EQ(back.simulatedSeconds, 10.52);
}

}  // namespace
