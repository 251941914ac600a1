// Counts read from a save file can stand at the top of what it holds: a won level's coins and a
// bought charge never wrap them into a debt, and a charge that cannot be added is not sold.
#include <cstdint>
#include <limits>

#include "content/audios_so.h"
#include "level_play/canvas_game_manager.h"
#include "platform/scene/game_object.h"
#include "tests/level_play/level_play_fixture.h"

namespace {
using level_play_test::kTerrainLevel;
using level_play_test::LevelPlayTest;

using ProgressCounts = LevelPlayTest;

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

TEST_F(ProgressCounts, AWonLevelsCoinsStopAtTheMostTheSaveHolds) {
  const struct Case {
    int32_t before, after;
  } cases[] = {
      {kMost, kMost},         {kMost - 1, kMost},
      {kMost - 6, kMost},                // exactly room for a three-star win
      {kMost - 7, kMost - 1}, {-7, -1},  // a debt from an edited save is paid down as usual
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Ads::coins = c.before;
    CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
    gm.score = 60000;  // three stars: six coins
    WinAndContinue();
    EXPECT_EQ(Ads::coins, c.after);
    EXPECT_EQ(Saved().coins, c.after);
  }
}

TEST_F(ProgressCounts, AChargeThatCannotBeAddedIsNotSold) {
  const int32_t price = Config().costosHabilidades[0].costo;
  const struct Case {
    int32_t charges;
    bool sold;
  } cases[] = {
      {kMost, false},
      {kMost - 1, true},
      {0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charges);
    Ads::cantidad = {c.charges, 0, 0, 0, 0};
    Ads::coins = 100;
    CanvasGameManager& gm = OpenAndSettle(kTerrainLevel);
    ClickOn(gm.botonesPersonajes[0]);  // the shop opens while a character is loaded
    ClickOn(gm.botonShop);
    ASSERT_TRUE(gm.shop->activeSelf());
    ClickOn(gm.botonesHabilidadesShop[0]);
    EXPECT_EQ(Ads::cantidad[0], c.sold ? c.charges + 1 : c.charges);
    EXPECT_EQ(Ads::coins, c.sold ? 100 - price : 100);
    if (c.sold) {
      EXPECT_EQ(Saved().cantidad1, c.charges + 1);
      EXPECT_EQ(Saved().coins, 100 - price);
    }
  }
}

}  // namespace
