#pragma once
// RilLoggerConsole: the log store that the on-screen log console shows, filled by the logger's
// hook receiver (RilLogger::HandleLog). Two bounded lists: every message, and one record per
// distinct message (text and stack trace) with the number of its copies still in the full list.
// Main thread only; the logger keeps other threads' messages out of it.

#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/log.h"

namespace pianino {

class RilLoggerConsole {
 public:
  struct Log {
    std::string timestamp;  // "[" + time + "] " taken from the message, or empty
    std::string message;    // the text without the timestamp part
    std::string stackTrace;
    engine::LogType type = engine::LogType::Info;
    int logCount = 1;  // copies of this message in the full list (collapsed list only)
  };

  // Records per list; the oldest goes first.
  static constexpr std::size_t kMaxLogs = 300;

  static const std::deque<Log>& logs() { return store().logs; }
  static const std::deque<Log>& collapsedLogs() { return store().collapsedLogs; }
  static void ClearLogs();
  // Appends `record` to the full list and counts it into the collapsed one.
  static void AddLog(const Log& record);

  // The live console component, while there is one; loggers stamp their messages with the
  // time only when a console is there to show it.
  static inline engine::Ref<engine::Component> Instance;

 private:
  struct Store {
    std::deque<Log> logs;
    std::deque<Log> collapsedLogs;
  };
  static Store& store();
};

}  // namespace pianino
