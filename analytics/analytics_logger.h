#pragma once
// IAnalyticsLogger: where the facade's events go.

#include <string>

#include "analytics/data_map.h"

namespace pianino {

class IAnalyticsLogger {
 public:
  virtual ~IAnalyticsLogger() = default;
  virtual void LogEvent(const std::string& eventName) = 0;
  virtual void LogEventWithData(const std::string& eventName, const DataMap& data) = 0;
};

// Writes every event to the engine's debug console.
class ConsoleAnalytics : public IAnalyticsLogger {
 public:
  static constexpr const char* LOG_FORMAT = "[<color=green>Analytics</color>]:{0}";

  void LogEvent(const std::string& eventName) override;
  void LogEventWithData(const std::string& eventName, const DataMap& data) override;
};

}  // namespace pianino
