// The platform's process-wide state as a fresh process holds it (testing/state_reset.h): no quit
// asked for, no device overrides.
#include "testing/state_reset.h"
#include "engine/platform/device.h"
#include "engine/platform/platform.h"

namespace {

void ResetPlatformState() {
  engine::Platform::state() = {};
  engine::Device::state() = {};
}

const bool registered = pianino::testing::ResetBeforeEveryCase(&ResetPlatformState);

}  // namespace
