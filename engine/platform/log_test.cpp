#include "engine/platform/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(DebugTest, HookReceivesEachMessageWithItsType) {
  std::vector<std::pair<std::string, int>> seen;
  testing::LogCapture quiet;
  Log::onMessage.Add([&](const std::string& message, const std::string&, LogType type) {
    seen.emplace_back(message, static_cast<int>(type));
  });
  Log::Info("info");
  Log::Warning("careful");
  Log::Error("broken");
  Log::Exception(std::out_of_range("index 3"));
  EXPECT_THAT(seen, ElementsAre(std::pair<std::string, int>{"info", 3},
                                std::pair<std::string, int>{"careful", 2},
                                std::pair<std::string, int>{"broken", 0},
                                std::pair<std::string, int>{"std::out_of_range: index 3", 4}));
}

TEST(DebugTest, MessageLoggedInsideHookIsNotRaisedAgain) {
  testing::LogCapture capture;
  int raised = 0;
  Log::onMessage.Add([&](const std::string&, const std::string&, LogType) {
    ++raised;
    Log::Info("from inside the hook");
  });
  Log::Info("outer");
  EXPECT_EQ(raised, 1);
  EXPECT_THAT(capture.All(), ElementsAre("outer"));
}

TEST(DebugTest, StandardOutputKeepsTagsAndLineBreaks) {
  Log::SetConsole(Log::Console::StandardOutput);
  ::testing::internal::CaptureStdout();
  Log::Info("<color=red>two</color>\nlines");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "<color=red>two</color>\nlines\n");
  Log::SetConsole(Log::Console::StandardError);
  ::testing::internal::CaptureStderr();
  Log::Info("one\nline");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "one line\n") << "not a terminal: no colours";
}

}  // namespace
}  // namespace engine
