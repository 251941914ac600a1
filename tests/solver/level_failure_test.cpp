// Why a level fails: an opening that moves comes first, a game that died on any one shot fails
// the level even beside a win, and a level passes only when it stands, nothing died and some
// attempt won.
#include <gtest/gtest.h>

#include <string>

#include "solver/solve.h"

namespace {

TEST(LevelFailure, EachCauseInItsOrderAndAPassOnlyWithNoneOfThem) {
  struct Case {
    bool stable;
    int crashes;
    bool won;
    const char* failure;
  } cases[] = {
      {true, 0, true, ""},
      {true, 0, false, "no win found"},
      {true, 1, true, "the game died on 1 shot(s)"},
      {true, 3, false, "the game died on 3 shot(s)"},
      {false, 0, true, "unstable before the first shot: block 2 fell"},
      {false, 2, false, "unstable before the first shot: block 2 fell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stable ") + (c.stable ? "yes" : "no") + ", crashes " +
                 std::to_string(c.crashes) + ", won " + (c.won ? "yes" : "no"));
    EXPECT_EQ(LevelFailure(c.stable, "block 2 fell", c.crashes, c.won), c.failure);
  }
}

}  // namespace
