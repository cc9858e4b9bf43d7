#pragma once
// TickUntil: runs frames until a condition holds or a limit of real time has passed, for tests
// that wait on a web request made by the code under test.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/engine.h"

namespace pianino::testing {

inline bool TickUntil(engine::Engine& engine, const std::function<bool()>& done,
                      double limitSeconds = 15) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    engine.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// An address where nothing listens, so that a request fails at once as a connection error.
inline constexpr const char* kUnreachableServer = "http://127.0.0.1:9";

}  // namespace pianino::testing
