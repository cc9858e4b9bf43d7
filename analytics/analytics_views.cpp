/*
 * A button click goes straight to the words store or to the static facade, with no delay in
 * between.
 */
#include "analytics/analytics_views.h"

#include "analytics/analitics_bridge.h"
#include "analytics/analytics_dictionary_extensions.h"

namespace pianino {

void ButtonSetAnalyticsKey::OnButtonClicked() {
  AnalyticsDictionaryExtensions::SetAnalyticsWord(key, value);
}

void AnalyticsLogEventSend::OnButtonClicked() {
  AnaliticsBridge::LogEvent(value);
}

}  // namespace pianino
