#include "engine/platform/platform.h"

namespace engine {

Platform::State& Platform::state() {
  static State state;
  return state;
}

void Platform::Quit(int exitCode) {
  if (state().exitCode) {
    state().quitForced = true;
    return;
  }
  state().exitCode = exitCode;
}

void QuitHold::Hold() {
  if (held_) return;
  held_ = true;
  ++Platform::state().quitHolds;
}

void QuitHold::Release() {
  if (!held_) return;
  held_ = false;
  --Platform::state().quitHolds;
}

}  // namespace engine
