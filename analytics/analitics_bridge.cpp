#include "analytics/analitics_bridge.h"

#include "analytics/analytics_dictionary_extensions.h"
#include "engine/core/scene_object.h"

namespace pianino {

IAnalyticsLogger& AnaliticsBridge::analyticsLogger() {
  static const std::unique_ptr<IAnalyticsLogger> logger = std::make_unique<ConsoleAnalytics>();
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
