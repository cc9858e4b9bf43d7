#pragma once
// Random: the one generator behind every random choice, so that a seed makes a run repeatable.
// Main thread only.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float value() { return Range(0.0f, 1.0f); }
};

}  // namespace engine
