#include "engine/platform/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/testing/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(LogTest, HookReceivesEachMessageWithItsType) {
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

TEST(LogTest, MessageLoggedInsideHookIsNotRaisedAgain) {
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

TEST(LogTest, StandardOutputKeepsTagsAndLineBreaks) {
  Log::SetConsole(Log::Console::StandardOutput);
  ::testing::internal::CaptureStdout();
  Log::Info("<color=red>two</color>\nlines");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "<color=red>two</color>\nlines\n");
  Log::SetConsole(Log::Console::StandardError);
  ::testing::internal::CaptureStderr();
  Log::Info("one\nline");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "one line\n") << "not a terminal: no colours";
}

TEST(LogTest, AThrowingEventCallbackIsLoggedAsAnException) {
  testing::LogCapture log;
  Event<> event;
  event.Add([] { throw std::invalid_argument("bad"); });
  event.Invoke();
  EXPECT_THAT(log.Messages(LogType::Exception), ElementsAre("std::invalid_argument: bad"));
}

}  // namespace
}  // namespace engine
