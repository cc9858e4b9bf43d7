/*
 * Draws random values from one shared Mersenne Twister, which starts from the system's random
 * device until Seed replaces its state.
 */
#include "engine/core/random.h"

#include <random>

#include "engine/core/main_thread.h"

namespace engine {

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
  PIANINO_ASSERT_MAIN_THREAD();
  Generator().seed(seed);
}

int Random::Between(int minInclusive, int maxExclusive) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (maxExclusive <= minInclusive) return minInclusive;
  // The standard integer distribution includes both ends, hence the minus one: Between(0, 3) gives
  // 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Between(float minInclusive, float maxInclusive) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

}  // namespace engine
