#include "analytics/analitics_bridge.h"

#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/platform_analytics.h"
#include "engine/core/scene_object.h"

namespace pianino {

IAnalyticsLogger& AnaliticsBridge::analyticsLogger() {
  // Forwarding, not the console: the instrument's events then travel with the framework's to the
  // analytics plugin (on the desktop, analytics.jsonl), in one stream that a reader can follow
  // and that outlives the run, and the event manager's checks and debug lines apply to them.
  static const std::unique_ptr<IAnalyticsLogger> logger = std::make_unique<MacAnalytics>();
  return *logger;
}

void AnaliticsBridge::LogEvent(const std::string& eventName) {
  analyticsLogger().LogEvent(eventName);
}

void AnaliticsBridge::LogEventWithData(const std::string& eventName, const DataMap& data) {
  analyticsLogger().LogEventWithData(eventName, data);
}

void AnaliticsBridge::LogEventWithWord(const std::string& eventName, const std::string& key,
                                       const std::string& word) {
  AnalyticsDictionaryExtensions::SetAnalyticsWord(key, word);
  DataMap data;
  AnalyticsDictionaryExtensions::TryAddWord(data, key);
  LogEventWithData(eventName, data);
}

void AnaliticsBridge::OnWake() {
  if (isInited) return;
  isInited = true;
  engine::Object::KeepAcrossScenes(&sceneObject());
  LogEvent("InitBalance");
  LogEvent("StartSession");
}

void AnaliticsBridge::OnQuit() {
  LogEvent("EndSession");
}

}  // namespace pianino
