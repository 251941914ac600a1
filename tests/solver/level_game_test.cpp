// The solver's reading of a level between shots: the kind of the character whose turn is
// next, in bar order, and whether a shot left the slingshot at all.
#include "solver/level_game.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/solver/solver_fixture.h"

namespace {

using solver_test::SolverAssets;
using solver_test::SolverContentTest;

constexpr int kMixed = 4;                      // the first extra level
const std::vector<int> kKinds = {2, 5, 0, 3};  // its characters, in bar order

nlohmann::json MixedCharacters() {
  nlohmann::json level = SolverAssets::Level("one_shot");
  level["tipoDePersonajes"] = nlohmann::json::array();
  for (int kind : kKinds) level["tipoDePersonajes"].push_back({{"tipoDePersonaje", kind}});
  return level;
}

class LevelGameTest : public SolverContentTest {
 protected:
  LevelGameTest() : SolverContentTest({MixedCharacters()}) {}
};

TEST_F(LevelGameTest, EachDecisionPointNamesTheNextCharactersKind) {
  LevelGame game;
  ASSERT_TRUE(game.Start(kMixed, 1));
  game.PlayOpening();
  // A pull too short to launch leaves the same character loaded.
  PlannedShot stays;
  stays.character = 1;
  stays.pull = {-0.05f, 0};
  const ShotResult kept = game.Play(stays);
  EXPECT_FALSE(kept.launched);
  EXPECT_LT(kept.simulatedSeconds, 2.0) << "no flight to watch";
  EXPECT_EQ(kept.after.charactersLeft, 4);
  EXPECT_EQ(kept.after.nextKind, kKinds[0]);
  // Shots back into the ground, away from the enemy, one per character.
  for (size_t shot = 0; shot < kKinds.size(); ++shot) {
    SCOPED_TRACE("after shot " + std::to_string(shot + 1));
    ASSERT_EQ(game.Read().nextKind, kKinds[shot]);
    PlannedShot miss;
    miss.character = static_cast<int>(shot) + 1;
    miss.pull = {2.4f, 0.8f};
    const ShotResult r = game.Play(miss);
    EXPECT_TRUE(r.launched);
    EXPECT_GE(r.simulatedSeconds, 2.0) << "the flight is watched until it settles";
    EXPECT_EQ(r.after.charactersLeft, 3 - static_cast<int>(shot));
    EXPECT_EQ(r.after.nextKind, shot + 1 < kKinds.size() ? kKinds[shot + 1] : -1);
  }
}

// A shot is watched until its outcome: the aimed shot at the lone enemy comes back won, after
// the flight it took, not as the level stood at the release.
TEST_F(LevelGameTest, AShotIsReadOnceItsFlightIsOver) {
  LevelGame game;
  ASSERT_TRUE(game.Start(kMixed, 1));
  game.PlayOpening();
  const DecisionPoint before = game.Read();
  ASSERT_EQ(before.enemies.size(), 1u);
  const std::optional<Vector2> pull = AimThrough(game.Model(), 2.5f, before.enemies[0], false);
  ASSERT_TRUE(pull);
  PlannedShot aimed;
  aimed.pull = *pull;
  const ShotResult r = game.Play(aimed);
  EXPECT_TRUE(r.launched);
  EXPECT_TRUE(r.after.won);
  EXPECT_EQ(r.after.enemiesKilled, 1);
  EXPECT_GT(r.simulatedSeconds, 0.5) << "the flight to the enemy";
  EXPECT_GT(r.after.frame, before.frame);
}

}  // namespace
