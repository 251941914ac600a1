// Random: one seedable source for the whole game, so a seeded run is reproducible.
#pragma once

#include <cstdint>

struct Random {
  // Restarts the sequence from the given seed.
  static void InitState(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
};
