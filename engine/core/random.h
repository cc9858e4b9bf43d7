#pragma once
// Random: the one generator behind every random choice, so that a seed makes a run repeatable.
// Main thread only.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Between(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Between(float minInclusive, float maxInclusive);
  static float Fraction() { return Between(0.0f, 1.0f); }
};

}  // namespace engine
