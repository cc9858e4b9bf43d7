// The main() of every test binary: a private runtime folder so that SDL stays quiet, then
// GoogleTest, with every layer's process-wide state reset before each case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "testing/state_reset.h"

namespace {

// Before the case's fixture is made, so that the fixture starts from a fresh process's state.
class StateResetListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { pianino::testing::ResetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    auto runtime = std::filesystem::temp_directory_path() /
                   ("pianino-test-runtime-" + std::to_string(::getuid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
  }
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Tests draw in software; a GL stack loaded behind a hidden window would only add noise.
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateResetListener);
  return RUN_ALL_TESTS();
}
