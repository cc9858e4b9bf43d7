#pragma once
// The analytics loggers that stand beside the console logger: the forwarding one, which hands the
// facade's events to the event manager (and so to the native analytics plugin), and the two that
// iOS builds put in force, which drop every event. Main thread only.

#include <string>

#include "analytics/analytics_logger.h"

namespace pianino {

class MacAnalytics : public IAnalyticsLogger {
 public:
  void LogEvent(const std::string& eventName) override;
  void LogEventWithData(const std::string& eventName, const DataMap& data) override;
};

class IOSCustomCodeAnalytics : public IAnalyticsLogger {
 public:
  void LogEvent(const std::string&) override {}
  void LogEventWithData(const std::string&, const DataMap&) override {}
};

class IOSOruCodeAnalytics : public IAnalyticsLogger {
 public:
  // The api text is the iOS service's and is not read here.
  explicit IOSOruCodeAnalytics(const std::string& /*api*/) {}
  void LogEvent(const std::string&) override {}
  void LogEventWithData(const std::string&, const DataMap&) override {}
};

}  // namespace pianino
