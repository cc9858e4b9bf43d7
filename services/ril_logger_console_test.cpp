/*
 * Checks RilLoggerConsole's static log store through its public calls. AddLog feeds a full list,
 * read with logs(), and a collapsed list that counts equal records, read with collapsedLogs();
 * adding, dropping and clearing must keep the two in step. The store is shared by the tests, and
 * the exact sizes in the first one hold only if it starts empty.
 */
#include "services/ril_logger_console.h"

#include <gtest/gtest.h>

#include <string>

namespace pianino {
namespace {

using Log = RilLoggerConsole::Log;

Log Record(std::string message, std::string timestamp = "", std::string stackTrace = "") {
  // Designated initializers need Log to stay an aggregate that declares these members in this
  // order; logCount is left to its default.
  return Log{.timestamp = std::move(timestamp),
             .message = std::move(message),
             .stackTrace = std::move(stackTrace),
             .type = engine::LogType::Error};
}

TEST(RilLoggerConsoleTest, EqualMessagesCollapseUnderTheFirstTimestamp) {
  RilLoggerConsole::AddLog(Record("no ad", "[2024-03-14 17:06:07] ", "at Show"));
  RilLoggerConsole::AddLog(Record("no ad", "[2024-03-14 17:06:08] ", "at Show"));
  // Same message but another stack trace, so it opens a second entry; the next record still joins
  // the first entry although this one lies between.
  RilLoggerConsole::AddLog(Record("no ad", "[2024-03-14 17:06:08] ", "at Load"));
  RilLoggerConsole::AddLog(Record("no ad", "[2024-03-14 17:06:09] ", "at Show"));

  ASSERT_EQ(RilLoggerConsole::logs().size(), 4u);
  for (const Log& record : RilLoggerConsole::logs()) EXPECT_EQ(record.logCount, 1);
  const auto& collapsed = RilLoggerConsole::collapsedLogs();
  ASSERT_EQ(collapsed.size(), 2u);
  EXPECT_EQ(collapsed[0].stackTrace, "at Show");
  EXPECT_EQ(collapsed[0].logCount, 3);
  EXPECT_EQ(collapsed[0].timestamp, "[2024-03-14 17:06:07] ");
  EXPECT_EQ(collapsed[1].stackTrace, "at Load");
  EXPECT_EQ(collapsed[1].logCount, 1);
}

TEST(RilLoggerConsoleTest, FullListDropsItsOldestAtTheBound) {
  // Runs one past the bound: 301 records for 300 places, so "message 0" falls out.
  for (std::size_t i = 0; i <= RilLoggerConsole::kMaxLogs; ++i) {
    RilLoggerConsole::AddLog(Record("message " + std::to_string(i)));
  }
  const auto& logs = RilLoggerConsole::logs();
  ASSERT_EQ(logs.size(), RilLoggerConsole::kMaxLogs);
  EXPECT_EQ(logs.front().message, "message 1");
  EXPECT_EQ(logs.back().message, "message 300");
  const auto& collapsed = RilLoggerConsole::collapsedLogs();
  // The messages all differ, so a dropped record has to take its collapsed entry with it.
  ASSERT_EQ(collapsed.size(), RilLoggerConsole::kMaxLogs);
  EXPECT_EQ(collapsed.front().message, "message 1");
}

TEST(RilLoggerConsoleTest, CollapsedCountIsOfTheCopiesStillHeld) {
  RilLoggerConsole::AddLog(Record("repeated"));
  RilLoggerConsole::AddLog(Record("repeated"));
  // Starts at 2 for the copies already added: 2 and 298 fillers make 300.
  for (std::size_t i = 2; i < RilLoggerConsole::kMaxLogs; ++i) {
    RilLoggerConsole::AddLog(Record("filler " + std::to_string(i)));
  }
  // The full list is at its bound: this drops the first copy before counting.
  RilLoggerConsole::AddLog(Record("repeated"));
  const Log& collapsed = RilLoggerConsole::collapsedLogs().front();
  EXPECT_EQ(collapsed.message, "repeated");
  EXPECT_EQ(collapsed.logCount, 2);
}

TEST(RilLoggerConsoleTest, ClearLogsEmptiesBothLists) {
  RilLoggerConsole::AddLog(Record("one"));
  RilLoggerConsole::ClearLogs();
  EXPECT_TRUE(RilLoggerConsole::logs().empty());
  EXPECT_TRUE(RilLoggerConsole::collapsedLogs().empty());
  // The same text must count from 1 again, so clearing may not leave an old count behind.
  RilLoggerConsole::AddLog(Record("one"));
  EXPECT_EQ(RilLoggerConsole::collapsedLogs().front().logCount, 1);
}

}  // namespace
}  // namespace pianino
