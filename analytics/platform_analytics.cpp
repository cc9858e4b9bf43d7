/*
 * Passes both logger calls straight to the static event manager, name and data unchanged, without
 * keeping any state.
 */
#include "analytics/platform_analytics.h"

#include "analytics/event_manager.h"

namespace pianino {

void MacAnalytics::LogEvent(const std::string& eventName) {
  AnalyticsManager::EventManager::LogEvent(eventName);
}

void MacAnalytics::LogEventWithData(const std::string& eventName, const DataMap& data) {
  AnalyticsManager::EventManager::LogEventWithData(eventName, data);
}

}  // namespace pianino
