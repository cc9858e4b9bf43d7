/*
 * Supplies real time as seconds since a clock was constructed, and holds the one time state that
 * the Time accessors share.
 */
#include "engine/core/time.h"

#include <chrono>

namespace engine {

namespace {
// A steady clock never runs backwards, even when the system's time is changed.
std::int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SystemClock::SystemClock() : start_nanoseconds_(SteadyNanoseconds()) {}

double SystemClock::NextFrameTime() {
  // Subtracting whole nanoseconds first keeps the difference exact; 1500000000 becomes 1.5 s.
  return static_cast<double>(SteadyNanoseconds() - start_nanoseconds_) * 1e-9;
}

Time::State& Time::state() {
  static State state;
  return state;
}

}  // namespace engine
