#include "services/ril_logger.h"

#include <mutex>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/platform/device.h"
#include "services/internal/date_time_text.h"
#include "services/ril_logger_console.h"

namespace pianino {

namespace {

// A logged message begins "[" + date and time + "] " when its logger stamped it.
constexpr std::size_t kStampedTimeStart = 1;
constexpr std::size_t kStampedTextStart = 1 + internal::kDateTimeTextLength + 2;

std::string Stamp(std::chrono::local_seconds time) {
  return "[" + internal::DateTimeText(time) + "] ";
}

// Called inside a handler: the log itself failed, so say that instead; if even that fails there
// is nowhere left to say it.
void ReportLoggingFailure() noexcept {
  try {
    engine::Log::Exception(std::current_exception());
  } catch (...) {
  }
}

// Records logged on other threads, waiting for the main thread to take them into the store.
struct Queued {
  std::mutex mutex;
  std::vector<RilLoggerConsole::Log> records;
};

Queued& queued() {
  static Queued queue;
  return queue;
}

// Main thread: the queued records go into the store in the order they were logged.
void HandOverQueued() {
  std::vector<RilLoggerConsole::Log> records;
  {
    std::lock_guard lock(queued().mutex);
    records.swap(queued().records);
  }
  for (const RilLoggerConsole::Log& record : records) RilLoggerConsole::AddLog(record);
}

// Any thread: into the store at once on the main thread (after what others queued before it),
// otherwise at the start of the next frame.
void Record(RilLoggerConsole::Log record) {
  if (engine::MainThread::IsCurrent()) {
    HandOverQueued();
    RilLoggerConsole::AddLog(record);
    return;
  }
  bool first;
  {
    std::lock_guard lock(queued().mutex);
    first = queued().records.empty();
    queued().records.push_back(std::move(record));
  }
  // One hand-over per batch: the first record of an empty queue asks for it.
  if (first) engine::MainThread::Post(HandOverQueued);
}

}  // namespace

RilLogger RilLogger::GetInstance(NullableText prefix) {
  RilLogger logger;
  if (prefix.isNull()) return logger;
  logger.logPrefix_ = prefix.text();
  if (!logger.logPrefix_.ends_with(' ')) logger.logPrefix_ += ' ';
  return logger;
}

RilLogger& RilLogger::Logger() {
  static RilLogger logger;
  return logger;
}

void RilLogger::Log(NullableText message) const {
  Write(message, engine::LogType::Info);
}
void RilLogger::LogWarning(NullableText message) const {
  Write(message, engine::LogType::Warning);
}
void RilLogger::LogError(NullableText message) const {
  Write(message, engine::LogType::Error);
}

void RilLogger::Write(NullableText message, engine::LogType type) const {
  if (message.isNull()) return;
  try {
    std::string text;
    // Only the development build has a console beside the log that would otherwise lack times.
    if (engine::Device::isDevelopment() && RilLoggerConsole::Instance) {
      text = Stamp(internal::LocalNow());
    }
    text += logPrefix_;
    text += message.text();
    switch (type) {
      case engine::LogType::Warning:
        engine::Log::Warning(text);
        break;
      case engine::LogType::Error:
        engine::Log::Error(text);
        break;
      default:
        engine::Log::Info(text);
        break;
    }
  } catch (...) {
    ReportLoggingFailure();
  }
}

void RilLogger::LogException(std::exception_ptr exception) const {
  if (!exception) return;
  try {
    engine::Log::Exception(exception);
  } catch (...) {
    ReportLoggingFailure();
  }
}

void RilLogger::LogException(const std::exception& exception) const {
  try {
    engine::Log::Exception(exception);
  } catch (...) {
    ReportLoggingFailure();
  }
}

void RilLogger::HandleLog(const std::string& logString, const std::string& stackTrace,
                          engine::LogType type) const {
  RilLoggerConsole::Log record{
      .timestamp = {}, .message = logString, .stackTrace = stackTrace, .type = type};
  if (logString.size() >= kStampedTimeStart + internal::kDateTimeTextLength) {
    const auto time = internal::ParseDateTimeText(
        std::string_view(logString).substr(kStampedTimeStart, internal::kDateTimeTextLength));
    if (time) {
      record.timestamp = Stamp(*time);
      // A stamp with nothing after it leaves an empty text rather than reading past the end.
      record.message = logString.size() >= kStampedTextStart ? logString.substr(kStampedTextStart)
                                                             : std::string();
    }
  }
  Record(std::move(record));
}

}  // namespace pianino
