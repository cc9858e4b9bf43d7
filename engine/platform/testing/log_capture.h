#pragma once
// LogCapture: records what is logged while it lives and keeps the console quiet, for tests that
// check messages.

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace engine::testing {

class LogCapture {
 public:
  struct Entry {
    std::string message;
    LogType type;
  };

  LogCapture() {
    Log::SetConsole(Log::Console::None);
    token_ =
        Log::onMessage.Add([this](const std::string& message, const std::string&, LogType type) {
          std::lock_guard lock(mutex_);
          entries_.push_back({message, type});
        });
  }
  ~LogCapture() {
    Log::onMessage.Remove(token_);
    Log::SetConsole(Log::Console::StandardError);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The messages of one type, in the order they were logged.
  std::vector<std::string> Messages(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    for (const Entry& entry : entries_) {
      if (entry.type == type) found.push_back(entry.message);
    }
    return found;
  }
  std::vector<std::string> All() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    for (const Entry& entry : entries_) found.push_back(entry.message);
    return found;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  EventToken token_ = 0;
};

}  // namespace engine::testing
