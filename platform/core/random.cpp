// Random: xoshiro-style generator behind a static facade.
#include "platform/core/random.h"

namespace {
// A fixed start, so a run that never calls InitState repeats the same sequence.
uint64_t g_state = 0x9E3779B97F4A7C15ull;

// splitmix64: small, fast, good enough for gameplay randomness.
uint64_t Next() {
  uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  g_state = seed * 0x2545F4914F6CDD1Dull + 1;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: the full int range spans 4294967295, which would overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::value() {
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is just under 1.
  return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}
