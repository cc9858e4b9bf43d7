/*
 * Forwards analytics calls from static functions to the bridge of the running platform. Each
 * function asks nativeBridge() for that bridge and hands over its arguments unchanged, so nothing
 * is checked, queued or kept here. SetDebugMode alone goes through a shared helper, which also
 * gets the event manager's logger.
 */
#include "analytics/native_bridge.h"

#include "analytics/android_bridge.h"
#include "analytics/debug_only_bridges.h"
#include "analytics/event_manager.h"
#include "startup/platform_bridge.h"

namespace pianino::AnalyticsManager {

// The interface comes first, then the Android, iOS and macOS bridges. Callers get a reference and
// never own the bridge.
INativeBridge& NativeBridge::nativeBridge() {
  return PlatformBridge<INativeBridge, AndroidBridge, iOSBridge, MacBridge>();
}

bool NativeBridge::GetDebugMode() {
  return nativeBridge().DebugMode();
}

// The text is only the start of the log line: it opens a color tag that it does not close, and the
// value is passed apart from it.
void NativeBridge::SetDebugMode(bool debugMode) {
  SetBridgeDebugMode(nativeBridge(), debugMode, EventManager::rilLogger(),
                     "Set Debug Mode: <color=green>");
}

void NativeBridge::Activate(const std::string& objectName) {
  nativeBridge().Activate(objectName);
}
void NativeBridge::LogEvent(const std::string& logEventName) {
  nativeBridge().LogEvent(logEventName);
}
void NativeBridge::LogEventWithData(const std::string& logEventName, const DataMap& data) {
  nativeBridge().LogEventWithData(logEventName, data);
}
void NativeBridge::SetCustomData(const DataMap& data) {
  nativeBridge().SetCustomData(data);
}
void NativeBridge::LogRevenue(const std::string& productID, float price, int quantity) {
  nativeBridge().LogRevenue(productID, price, quantity);
}
// type and receipt are both strings and sit side by side, so a swap would compile; the order must
// match INativeBridge.
void NativeBridge::LogRevenueWithData(const std::string& productID, float price, int quantity,
                                      const std::string& type, const std::string& receipt,
                                      const DataMap& data) {
  nativeBridge().LogRevenueWithData(productID, price, quantity, type, receipt, data);
}
void NativeBridge::SetUserProperty(const std::string& property, const std::string& value) {
  nativeBridge().SetUserProperty(property, value);
}
void NativeBridge::SetOnceUserProperty(const std::string& property, const std::string& value) {
  nativeBridge().SetOnceUserProperty(property, value);
}
void NativeBridge::UnsetUserProperty(const std::string& property) {
  nativeBridge().UnsetUserProperty(property);
}
void NativeBridge::AddUserProperty(const std::string& property, int amount) {
  nativeBridge().AddUserProperty(property, amount);
}
void NativeBridge::AppendUserProperty(const std::string& property, const std::string& value) {
  nativeBridge().AppendUserProperty(property, value);
}
void NativeBridge::PrependUserProperty(const std::string& property, const std::string& value) {
  nativeBridge().PrependUserProperty(property, value);
}
// The properties arrive as one string, not as a DataMap, and go on unparsed.
void NativeBridge::SetUserProperties(const std::string& properties) {
  nativeBridge().SetUserProperties(properties);
}
void NativeBridge::ApplyUserProperties() {
  nativeBridge().ApplyUserProperties();
}
void NativeBridge::ClearUserProperties() {
  nativeBridge().ClearUserProperties();
}

}  // namespace pianino::AnalyticsManager
