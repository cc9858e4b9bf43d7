#include "analytics/analytics_views.h"

#include "analytics/analitics_bridge.h"
#include "analytics/analytics_dictionary_extensions.h"

namespace pianino {

void ButtonSetAnalyticsKey::OnWake() {
  click_.Bind(*this, [this] { AnalyticsDictionaryExtensions::SetAnalyticsWord(key, value); });
}

void AnalyticsLogEventSend::OnWake() {
  click_.Bind(*this, [this] { AnaliticsBridge::LogEvent(value); });
}

}  // namespace pianino
