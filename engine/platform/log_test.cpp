/*
 * Tests the log through its hook and through its console output, both off and on a terminal.
 * LogCapture collects messages for the hook tests, gtest captures the plain output, and a
 * pseudo-terminal takes the place of standard output where colours are expected. The last test
 * checks the path from a throwing event callback to the log. Hook and console choice are shared by
 * the process, so tests that change them put them back.
 */
#include "engine/platform/log.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/testing/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(LogTest, HookReceivesEachMessageWithItsType) {
  std::vector<std::pair<std::string, int>> seen;
  testing::LogCapture quiet;
  // The callback refers to locals of this test, so the token is kept and the hook removed before
  // they go out of scope.
  const EventToken hook =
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
  Log::onMessage.Remove(hook);
}

TEST(LogTest, MessageLoggedInsideHookIsNotRaisedAgain) {
  testing::LogCapture capture;
  int raised = 0;
  const EventToken hook = Log::onMessage.Add([&](const std::string&, const std::string&, LogType) {
    ++raised;
    Log::Info("from inside the hook");
  });
  Log::Info("outer");
  Log::onMessage.Remove(hook);
  EXPECT_EQ(raised, 1);
  EXPECT_THAT(capture.All(), ElementsAre("outer"));
}

TEST(LogTest, StandardOutputKeepsTagsAndLineBreaks) {
  Log::SetConsole(Log::Console::StandardOutput);
  ::testing::internal::CaptureStdout();
  // The capture is not a terminal, so the message comes through unchanged with one line break
  // added.
  Log::Info("<color=red>two</color>\nlines");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "<color=red>two</color>\nlines\n");
  Log::SetConsole(Log::Console::StandardError);
  ::testing::internal::CaptureStderr();
  // Standard error keeps each message on one line, so the inner break becomes a space.
  Log::Info("one\nline");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "one line\n") << "not a terminal: no colours";
}

// A pseudo-terminal stands in for standard output while this lives.
class StandardOutputOnTerminal {
 public:
  StandardOutputOnTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // An early return leaves saved_ at -1: ready() is then false, standard output is untouched,
    // and the destructor has only master_ to close.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const int terminal = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (terminal < 0) return;
    termios raw{};
    tcgetattr(terminal, &raw);
    cfmakeraw(&raw);  // no \r added before each \n
    tcsetattr(terminal, TCSANOW, &raw);
    // Empties the buffer while descriptor 1 is still the old output, or earlier text would show up
    // on the terminal.
    std::fflush(stdout);
    // Keeps the old output open under another number, since dup2 closes what descriptor 1 referred
    // to.
    saved_ = dup(STDOUT_FILENO);
    dup2(terminal, STDOUT_FILENO);
    close(terminal);
  }
  ~StandardOutputOnTerminal() {
    // Flushed before the old output returns, so that pending text goes to the terminal it was
    // written for.
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
    if (master_ >= 0) close(master_);
  }
  StandardOutputOnTerminal(const StandardOutputOnTerminal&) = delete;
  StandardOutputOnTerminal& operator=(const StandardOutputOnTerminal&) = delete;

  bool ready() const { return saved_ >= 0; }

  // What reached the terminal so far.
  std::string Written() {
    std::fflush(stdout);
    std::string text;
    pollfd waiting{master_, POLLIN, 0};
    char buffer[256];
    // The master side reports no end of file while the terminal is open, so a plain read would
    // block for good. 200 ms without new data counts as the end.
    while (poll(&waiting, 1, 200) > 0) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  int master_ = -1;
  int saved_ = -1;
};

TEST(LogTest, StandardOutputShowsTagsAsColoursOnATerminal) {
  StandardOutputOnTerminal terminal;
  ASSERT_TRUE(terminal.ready()) << "no pseudo-terminal";
  Log::SetConsole(Log::Console::StandardOutput);
  Log::Info("<color=green>ready</color>\nnext");
  // Puts the default console back for the tests that follow.
  Log::SetConsole(Log::Console::StandardError);
  // The green tag becomes code 32 and the closing tag code 0. The line break stays single because
  // the terminal is in raw mode.
  EXPECT_EQ(terminal.Written(), "\033[32mready\033[0m\nnext\n");
}

TEST(LogTest, AThrowingEventCallbackIsLoggedAsAnException) {
  testing::LogCapture log;
  Event<> event;
  event.Add([] { throw std::invalid_argument("bad"); });
  // The exception does not leave Invoke: it goes to the reporter that the log installs at
  // start-up, and so arrives as a message of type Exception.
  event.Invoke();
  EXPECT_THAT(log.Messages(LogType::Exception), ElementsAre("std::invalid_argument: bad"));
}

}  // namespace
}  // namespace engine
