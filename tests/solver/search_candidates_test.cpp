// The search's first shots at one enemy: an aimed shot on each arc at each pull length, and
// for a character with an ability the same shots with the ability pressed late in the flight
// to the target (and, for the kind that keeps its ability, just after it gets there).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "solver/aim.h"
#include "solver/search.h"

namespace {

// The ability times offered with one aimed pull.
struct Offered {
  Vector2 pull;
  std::vector<float> abilityAfter;  // sorted; 0 stands for "not pressed"
};

// The first shots the search would play from an opening with one enemy at `target` and the
// next character of `kind`; none is played.
std::vector<Offered> FirstShots(int kind, Vector2 target, const Slingshot& slingshot) {
  std::vector<Offered> out;
  SearchSettings settings;
  settings.randomShots = 0;
  settings.firstShots = [&](const PlannedShot& shot) {
    auto same = std::find_if(out.begin(), out.end(), [&](const Offered& o) {
      return (o.pull - shot.pull).sqrMagnitude() < 1e-8f;
    });
    if (same == out.end()) same = out.insert(out.end(), Offered{shot.pull, {}});
    same->abilityAfter.push_back(shot.abilityAfter.value_or(0));
    return false;
  };
  ForkTree tree([](const std::string&) { return std::string("{}"); });
  DecisionPoint opening;
  opening.charactersLeft = 4;
  opening.nextKind = kind;
  opening.enemies = {target};
  Search(tree, opening, slingshot, settings);
  for (Offered& o : out) std::sort(o.abilityAfter.begin(), o.abilityAfter.end());
  return out;
}

TEST(SearchCandidates, AimedShotsComeWithTheAbilityPressedLateInTheFlight) {
  Slingshot slingshot;
  slingshot.anchor = {-14, -1.6f};
  const Vector2 target{34, -2};
  // Every aimed pull the search can use at this target: two lengths, a flat and a steep arc,
  // launched between 15 degrees down and 75 up.
  std::vector<Vector2> aimed;
  for (float length : {2.5f, 2.0f})
    for (bool high : {false, true})
      if (const std::optional<Vector2> pull = AimThrough(slingshot, length, target, high);
          pull && ElevationOf(*pull) >= -15 && ElevationOf(*pull) <= 75)
        aimed.push_back(*pull);
  ASSERT_GE(aimed.size(), 2u);

  struct Case {
    int kind;
    std::vector<float> shares;  // of the flight time to the target; -1: just after it
  } cases[] = {
      {0, {}},                   // no ability
      {2, {0.7f, 0.9f}},         // pressed at 70 % and 90 % of the way
      {5, {0.7f, 0.9f, -1.0f}},  // and once it has reached the target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    const std::vector<Offered> offered = FirstShots(c.kind, target, slingshot);
    ASSERT_EQ(offered.size(), aimed.size());
    for (const Vector2& pull : aimed) {
      const auto it = std::find_if(offered.begin(), offered.end(), [&](const Offered& o) {
        return (o.pull - pull).sqrMagnitude() < 1e-8f;
      });
      ASSERT_NE(it, offered.end()) << "no shot with the pull " << pull.x << ", " << pull.y;
      const std::optional<float> t = TimeToReachX(LaunchOf(slingshot, pull), target.x);
      ASSERT_TRUE(t);
      std::vector<float> expected = {0};
      for (float share : c.shares)
        expected.push_back(share < 0 ? *t + 0.1f : std::max(0.2f, share * *t));
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(it->abilityAfter.size(), expected.size());
      for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(it->abilityAfter[i], expected[i], 1e-4f) << "ability time " << i;
    }
  }
}

}  // namespace
