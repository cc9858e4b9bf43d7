#pragma once
// AnaliticsBridge: the analytics entry the instrument calls. Statically it hands events to the
// logger in force (the console logger, chosen on first use); placed in a scene it opens and
// closes the session.

#include <memory>
#include <string>

#include "analytics/analytics_logger.h"
#include "engine/core/component.h"

namespace pianino {

class AnaliticsBridge : public engine::Component {
 public:
  static void LogEvent(const std::string& eventName);
  static void LogEventWithData(const std::string& eventName, const DataMap& data);
  static IAnalyticsLogger& analyticsLogger();

  std::string apiKey;  // set in the scene, not read
  bool isInited = false;

  void Awake() override;
  void OnApplicationQuit() override;
};

}  // namespace pianino
