// The first shot's window and the search's choice of a fair win, on a toy game played on a
// real fork tree: each enemy dies to a shot launched within an elevation band of its own,
// and points come as the game gives them (more for earlier characters).
#include "solver/first_shot_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solver/search.h"

namespace {

constexpr int kCharacters = 4;

// A band of launch elevations (degrees) with the shortest pull that reaches, and the enemies
// a shot inside it kills, in order; the first band that holds the shot counts.
struct Band {
  float low, high;
  int kills;
  float shortestPull = 0;
};

// The toy's rules and state; a fork copies them with the rest of the process.
std::vector<Band> g_bands;
int g_enemies = 0, g_left = kCharacters, g_killed = 0, g_score = 0;
std::vector<Vector2> g_positions;

int Award(int character) {
  static constexpr int kBase[kCharacters] = {47000, 37000, 27000, 7000};
  return kBase[character - 1] / g_enemies + 5000;
}

DecisionPoint Now() {
  DecisionPoint d;
  d.score = g_score;
  d.charactersLeft = g_left;
  d.nextKind = g_left > 0 ? 0 : -1;
  d.enemiesKilled = g_killed;
  d.won = g_killed == g_enemies;
  d.lost = !d.won && g_left == 0;
  d.enemies.assign(g_positions.begin() + g_killed, g_positions.end());
  return d;
}

std::string ToyStep(const std::string& request) {
  const PlannedShot shot = ShotFromJson(nlohmann::json::parse(request).at("shot"));
  const int character = kCharacters - g_left + 1;
  --g_left;
  const float elevation = ElevationOf(shot.pull), pull = shot.pull.magnitude();
  // After the first shot any shot aimed near the next enemy's line kills it.
  const std::vector<Band> later = {{-90, 90, 1}};
  for (const Band& b : character == 1 ? g_bands : later) {
    if (elevation < b.low || elevation > b.high || pull < b.shortestPull) continue;
    for (int i = 0; i < b.kills && g_killed < g_enemies; ++i) {
      ++g_killed;
      g_score += Award(character);
    }
    break;
  }
  ShotResult r;
  r.launched = true;
  r.startFrame = 100 * character;
  r.after = Now();
  r.simulatedSeconds = 5;
  return ToJson(r).dump();
}

class FirstShotWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    slingshot_.anchor = {-14, -1.6f};
    g_left = kCharacters;
    g_killed = g_score = 0;
  }
  void Level(int enemies, std::vector<Band> bands) {
    g_enemies = enemies;
    g_bands = std::move(bands);
    g_positions.clear();
    for (int i = 0; i < enemies; ++i)
      g_positions.push_back(target_ + Vector2{2.0f * static_cast<float>(i), 0});
  }
  static PlannedShot At(float elevation) {
    PlannedShot s;
    s.pull = PullFor(elevation, 2.5f);
    return s;
  }
  float Aim(bool high) const { return ElevationOf(*AimThrough(slingshot_, 2.5f, target_, high)); }

  Slingshot slingshot_;
  Vector2 target_{34, -2};
  SearchSettings settings_;
  int crashes_ = 0;
};

TEST_F(FirstShotWindowTest, EachSlipIsJudgedByWhatTheSlippedShotAndTheSearchAfterItReach) {
  // The win's first shot at 20 degrees, full pull (2.5); a band that wants 2.45 misses at
  // 97 % of it.
  struct Case {
    const char* name;
    int enemies;
    std::vector<Band> bands;
    bool up, down, shortPull;
  } cases[] = {
      {"a wide band keeps every slip", 1, {{15, 25, 1}}, true, true, true},
      {"a narrow band keeps none", 1, {{19.8f, 20.2f, 1, 2.45f}}, false, false, false},
      {"a band open upwards keeps the upward slip", 1, {{19.5f, 30, 1}}, true, false, true},
      {"a band that wants a full pull", 1, {{15, 25, 1, 2.45f}}, true, true, false},
      // Slipped, the first shot kills one of two; the second character would still reach
      // three stars, but the slip lost what the first shot did.
      {"a slip that kills fewer fails",
       2,
       {{19.8f, 20.2f, 2, 2.45f}, {0, 40, 1}},
       false,
       false,
       false},
      // Slipped, it kills one of two and the second character wins: no fewer than the win's
      // own first shot killed, and three stars after the search.
      {"the later shots are searched again", 2, {{0, 40, 1}}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Level(c.enemies, c.bands);
    // The win itself: the first shot as given, the rest as the toy plays them.
    std::vector<PlannedShot> win = {At(20)};
    if (c.enemies == 2 && c.bands.front().kills == 1) win.push_back(At(20));
    ForkTree tree(ToyStep);
    const FirstShotWindow w =
        MeasureFirstShotWindow(tree, win, 3, slingshot_, settings_, false, crashes_);
    EXPECT_EQ(w.turnUp, c.up);
    EXPECT_EQ(w.turnDown, c.down);
    EXPECT_EQ(w.shortPull, c.shortPull);
    EXPECT_EQ(w.Fair(), c.up && c.down && c.shortPull);
    EXPECT_EQ(tree.LiveChildren(), 0u) << "every state it made is released";
  }
  EXPECT_EQ(crashes_, 0);
}

TEST_F(FirstShotWindowTest, TheSearchPrefersAWinWhoseFirstShotIsFair) {
  // The flat arc onto the enemy wins only within a fifth of a degree; the steep one within
  // four degrees. The search tries the flat arc first.
  const float flat = Aim(false), steep = Aim(true);
  ASSERT_GT(steep - flat, 10);
  Level(1, {{flat - 0.2f, flat + 0.2f, 1}, {steep - 4, steep + 4, 1}});
  settings_.randomShots = 0;
  struct Case {
    bool askForFair;
    float firstElevation;
    bool fair;
  } cases[] = {{false, flat, false}, {true, steep, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.askForFair ? "asking for a fair win" : "the first win found");
    ForkTree tree(ToyStep);
    SearchSettings s = settings_;
    if (c.askForFair)
      s.acceptWin = [&](const std::vector<PlannedShot>& shots) {
        return MeasureFirstShotWindow(tree, shots, 3, slingshot_, settings_, true, crashes_).Fair();
      };
    const SearchResult found = Search(tree, Now(), slingshot_, s);
    ASSERT_TRUE(found.won);
    ASSERT_EQ(found.shots.size(), 1u);
    EXPECT_EQ(found.accepted, c.askForFair);
    EXPECT_NEAR(ElevationOf(found.shots.front().pull), c.firstElevation, 0.01);
    EXPECT_EQ(
        MeasureFirstShotWindow(tree, found.shots, 3, slingshot_, settings_, false, crashes_).Fair(),
        c.fair);
    // The effort counts the shots before the first three-star win, the flat one, in both.
    EXPECT_EQ(found.shotsBeforeWin, 1);
  }
  EXPECT_EQ(crashes_, 0);
}

TEST_F(FirstShotWindowTest, AFirstShotFilterKeepsTheSearchToTheShotsItLetsThrough) {
  // Both arcs onto the enemy win; with only lobs let through, the steep one is the win.
  const float flat = Aim(false), steep = Aim(true);
  Level(1, {{flat - 2, flat + 2, 1}, {steep - 2, steep + 2, 1}});
  settings_.randomShots = 0;
  struct Case {
    bool lobsOnly;
    float firstElevation;
  } cases[] = {{false, flat}, {true, steep}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lobsOnly ? "lobs only" : "any first shot");
    ForkTree tree(ToyStep);
    SearchSettings s = settings_;
    if (c.lobsOnly)
      s.firstShots = [](const PlannedShot& shot) { return ElevationOf(shot.pull) >= 45; };
    const SearchResult found = Search(tree, Now(), slingshot_, s);
    ASSERT_TRUE(found.won);
    EXPECT_NEAR(ElevationOf(found.shots.front().pull), c.firstElevation, 0.01);
  }
}

}  // namespace
