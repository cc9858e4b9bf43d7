// The core's process-wide state as a fresh process holds it (testing/state_reset.h): nothing to
// wake when work is posted to the main thread.
#include "testing/state_reset.h"
#include "engine/core/main_thread.h"

namespace {
const bool registered =
    pianino::testing::ResetBeforeEveryCase([] { engine::MainThread::SetWakeUp(nullptr); });
}  // namespace
