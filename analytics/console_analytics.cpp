/*
 * Events become single console messages by putting their text into the coloured log format.
 */
#include "analytics/analytics_logger.h"
#include "engine/platform/log.h"

namespace pianino {

namespace {
std::string InLogFormat(const std::string& message) {
  std::string line = ConsoleAnalytics::LOG_FORMAT;
  // Replaces the format's own marker only, so a "{0}" inside the message stays as it is. The
  // format must contain the marker, or replace throws.
  line.replace(line.find("{0}"), 3, message);
  return line;
}
}  // namespace

void ConsoleAnalytics::LogEvent(const std::string& eventName) {
  engine::Log::Info(InLogFormat(eventName));
}

void ConsoleAnalytics::LogEventWithData(const std::string& eventName, const DataMap& data) {
  std::string detail;
  for (const auto& [key, value] : data) detail += key + " - " + value + "\n";
  engine::Log::Info(InLogFormat("eventName : " + eventName + ";\ndata : " + detail + ";"));
}

}  // namespace pianino
