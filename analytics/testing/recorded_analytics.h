#pragma once
// RecordedAnalytics: for tests of what reaches the analytics plugin through the facade. It
// registers the fake plugin class and opens the bridge on it, as the event manager does at its
// start, and gives the events the plugin received.

#include <string>
#include <vector>

#include "analytics/native_bridge.h"
#include "analytics/testing/fake_analytics_plugin.h"

namespace pianino::AnalyticsManager::testing {

class RecordedAnalytics {
 public:
  RecordedAnalytics() { NativeBridge::Activate("AnalyticsManager"); }

  // Each event as "name", or "name {key=value, ...}" when it was sent with data.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const NativeCall& call : plugin_.calls) {
      if (call.method != AnalyticsNativeMethods::LOG_EVENT &&
          call.method != AnalyticsNativeMethods::LOG_EVENT_WITH_DATA) {
        continue;
      }
      const std::vector<std::string> arguments = Describe(call.arguments);
      std::string event = std::get<std::string>(call.arguments.front());
      if (arguments.size() > 1) event += " " + arguments[1];
      events.push_back(event);
    }
    return events;
  }

 private:
  FakeAnalyticsPlugin plugin_;
};

}  // namespace pianino::AnalyticsManager::testing
