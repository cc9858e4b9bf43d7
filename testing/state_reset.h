#pragma once
// Process-wide state (class-wide statics, registries) that a test case may leave behind goes back
// to what a fresh process holds before every case, so that a test binary passes run whole and
// shuffled as well as one case a process. Each layer registers its resets from its own
// testing/state_reset.cpp, which every test binary linking the layer compiles
// (cmake/pianino.cmake):
//
//   const bool registered = pianino::testing::ResetBeforeEveryCase([] { Store::Close(); });
//   const bool kept = pianino::testing::KeepInitialValues(CoreAudio::effectID, Exg::bpm);
//
// The resets run on the main thread before each case's fixture is made, in the order they were
// registered.

#include <functional>
#include <optional>
#include <tuple>

namespace pianino::testing {

using StateReset = std::function<void()>;

// Returns true, so that a namespace-scope constant can register at static initialisation.
bool ResetBeforeEveryCase(StateReset reset);

// Takes the values `variables` hold when the first case starts (what a fresh process holds, as no
// case has run yet) and gives them back before every later case. Each must be copyable.
template <typename... T>
bool KeepInitialValues(T&... variables) {
  return ResetBeforeEveryCase(
      [&variables..., initial = std::optional<std::tuple<T...>>()]() mutable {
        if (initial) {
          std::tie(variables...) = *initial;
        } else {
          initial.emplace(variables...);
        }
      });
}

// Runs every registered reset; the listener of test_main.cpp calls it before each case.
void ResetProcessState();

}  // namespace pianino::testing
