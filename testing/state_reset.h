#pragma once
// Process-wide state (class-wide statics, registries) that a test case may leave behind goes back
// to what a fresh process holds before every case, so that a test binary passes run whole and
// shuffled as well as one case a process. Each layer registers its reset from its own testing/
// folder, in a file that every test binary linking the layer compiles (cmake/pianino.cmake):
//
//   const bool registered = pianino::testing::ResetBeforeEveryCase(&ResetRecordingState);
//
// The resets run on the main thread, with no engine alive, in the order they were registered.

namespace pianino::testing {

using StateReset = void (*)();

// Returns true, so that a namespace-scope constant can register at static initialisation.
bool ResetBeforeEveryCase(StateReset reset);

// Runs every registered reset; the listener of test_main.cpp calls it before each case.
void ResetProcessState();

}  // namespace pianino::testing
