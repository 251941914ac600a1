// Preference-store keys as the best-score, unlock and volume code forms them.
#include <gtest/gtest.h>

#include "services/preference_keys.h"

namespace {

// Checks that keys join prefix, decimal level and, for best scores, a suffix without separators.
TEST(PreferenceKeys, LevelTwelveWithDefaultKeyParts) {
  EXPECT_EQ(BestScoreKey(kDefaultNivelString, 12, kDefaultScoreString), "Niveles12scorestart");
  EXPECT_EQ(LevelOpenKey(kDefaultNivelString, 12), "Niveles12");
}

// Custom parts are used as given: an empty prefix leaves just "7" for level 7.
TEST(PreferenceKeys, DecimalWithoutPaddingAndAuthoredKeyParts) {
  EXPECT_EQ(LevelOpenKey("Niveles", 1), "Niveles1");
  EXPECT_EQ(BestScoreKey("Niveles", 378, "scorestart"), "Niveles378scorestart");
  EXPECT_EQ(BestScoreKey("N", 100, "s"), "N100s");
  EXPECT_EQ(LevelOpenKey("", 7), "7");
}

}  // namespace
