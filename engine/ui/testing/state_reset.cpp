// The user interface's process-wide state as a fresh process holds it (testing/state_reset.h):
// the default screen, no key held.
#include "testing/state_reset.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/screen.h"

namespace {

void ResetUiState() {
  engine::Screen::state() = {};
  engine::Keyboard::Reset();
}

const bool registered = pianino::testing::ResetBeforeEveryCase(&ResetUiState);

}  // namespace
