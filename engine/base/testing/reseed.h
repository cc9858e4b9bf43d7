#pragma once
// Reseed: an event back to the one empty callback it started with, for the resets of class-wide
// state that tests run between cases (testing/state_reset.h).

#include "engine/base/event.h"

namespace engine::testing {

template <typename... Args>
void Reseed(Event<Args...>& event) {
  event.Clear();
  event.Add([](Args...) {});
}

}  // namespace engine::testing
