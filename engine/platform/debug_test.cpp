/*
 * Tests the Debug log at both of its ends: the hook that receives each message with its type, and
 * the console text captured from standard output or standard error.
 */
#include "engine/platform/debug.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(DebugTest, HookReceivesEachMessageWithItsType) {
  std::vector<std::pair<std::string, int>> seen;
  testing::LogCapture quiet;
  Debug::logMessageReceived.Add([&](const std::string& message, const std::string&, LogType type) {
    seen.emplace_back(message, static_cast<int>(type));
  });
  Debug::Log("info");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::LogException(std::out_of_range("index 3"));
  // The numbers are the LogType values as hooks see them, so renumbering the enum breaks this
  // test. An exception arrives as its type name, a colon and its what() text.
  EXPECT_THAT(seen, ElementsAre(std::pair<std::string, int>{"info", 3},
                                std::pair<std::string, int>{"careful", 2},
                                std::pair<std::string, int>{"broken", 0},
                                std::pair<std::string, int>{"std::out_of_range: index 3", 4}));
}

TEST(DebugTest, MessageLoggedInsideHookIsNotRaisedAgain) {
  testing::LogCapture capture;
  int raised = 0;
  Debug::logMessageReceived.Add([&](const std::string&, const std::string&, LogType) {
    ++raised;
    Debug::Log("from inside the hook");
  });
  Debug::Log("outer");
  // Raising the inner message too would call this hook again without end; the count of 1 shows
  // that it was not.
  EXPECT_EQ(raised, 1);
  EXPECT_THAT(capture.All(), ElementsAre("outer"));
}

TEST(DebugTest, StandardOutputKeepsTagsAndLineBreaks) {
  Debug::SetConsole(Debug::Console::StandardOutput);
  ::testing::internal::CaptureStdout();
  // Captured output is not a terminal, so the tags stay as text. The inner line break is kept and
  // one more is added at the end.
  Debug::Log("<color=red>two</color>\nlines");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "<color=red>two</color>\nlines\n");
  Debug::SetConsole(Debug::Console::StandardError);
  ::testing::internal::CaptureStderr();
  Debug::Log("one\nline");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "one line\n") << "not a terminal: no colours";
}

}  // namespace
}  // namespace engine
