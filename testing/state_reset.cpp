#include "testing/state_reset.h"

#include <utility>
#include <vector>

namespace pianino::testing {
namespace {

// A function-local list: registrations run during static initialisation, in any file's order.
std::vector<StateReset>& Resets() {
  static std::vector<StateReset> resets;
  return resets;
}

}  // namespace

bool ResetBeforeEveryCase(StateReset reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void ResetProcessState() {
  for (const StateReset& reset : Resets()) reset();
}

}  // namespace pianino::testing
