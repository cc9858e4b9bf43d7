#pragma once
// RilLogger: the framework's logger. Every framework class owns one static logger made with
// GetInstance and a prefix naming its plugin ("RilConfigParser: "); messages go to the platform
// log. The static Logger also receives the platform log hook and records each message into the
// log store that the log console shows.
//
// Logging may be called from any thread and never throws. The store is filled only on the main
// thread, because the console reads it there unlocked: a message hooked on another thread (a
// sample decoded on a worker) waits in a queue and enters the store at the start of the next
// frame, in the order the messages were logged.

#include <exception>
#include <string>

#include "engine/platform/log.h"
#include "services/nullable_text.h"

namespace pianino {

class RilLogger {
 public:
  // A new logger. A prefix that does not end with a space gets one; a null prefix stays empty.
  static RilLogger GetInstance(NullableText prefix);
  // The logger with an empty prefix that receives the platform log hook; made on first use.
  static RilLogger& Logger();

  // A null message writes nothing.
  void Log(NullableText message) const;
  void LogWarning(NullableText message) const;
  void LogError(NullableText message) const;
  // To the platform's exception log as it is, without the prefix; a null exception writes nothing.
  void LogException(std::exception_ptr exception) const;
  void LogException(const std::exception& exception) const;

  // The hook receiver, on any thread: records one platform log message into the log store,
  // parting a leading "[YYYY-MM-DD HH:MM:SS] " from the text.
  void HandleLog(const std::string& logString, const std::string& stackTrace,
                 engine::LogType type) const;

  const std::string& logPrefix() const { return logPrefix_; }

 private:
  RilLogger() = default;
  void Write(NullableText message, engine::LogType type) const;

  std::string logPrefix_;
};

}  // namespace pianino
