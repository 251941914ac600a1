// Deterministic random numbers for the level generator: the same seed gives the same levels on
// every machine and compiler, so nothing here uses the standard library's distributions (their
// results are implementation-defined).
#pragma once

#include <cstdint>
#include <vector>

namespace level_gen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  // Next raw 64-bit value (splitmix64).
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform float in [lo, hi).
  float Range(float lo, float hi) { return lo + static_cast<float>(Unit()) * (hi - lo); }
  // Uniform whole number in [lo, hi] (both included).
  int Int(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True with probability p.
  bool Chance(double p) { return Unit() < p; }
  // An index drawn in proportion to weights (all weights <= 0: index 0).
  size_t Weighted(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w > 0 ? w : 0;
    if (total <= 0) return 0;
    double r = Unit() * total;
    for (size_t i = 0; i < weights.size(); ++i) {
      if (weights[i] <= 0) continue;
      if (r < weights[i]) return i;
      r -= weights[i];
    }
    return weights.size() - 1;
  }
  // An element of a non-empty list.
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  uint64_t state_;
};

// A seed derived from a base seed and a counter (candidate attempts, sub-streams).
inline uint64_t MixSeed(uint64_t seed, uint64_t salt) {
  Rng r(seed ^ (salt * 0xd1b54a32d192ed03ull));
  r.Next();
  return r.Next();
}

}  // namespace level_gen
