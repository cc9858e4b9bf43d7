#pragma once
// NativeBridge: the analytics bridge in force, chosen once by the platform on first use: iOS and
// macOS have bridges of their own; Android and the Linux desktop reach the plugin class over the
// native channel (on the desktop the app registers a plugin that writes a local journal).
// Main thread only.

#include <string>

#include "analytics/data_map.h"
#include "analytics/i_native_bridge.h"

namespace pianino::AnalyticsManager {

class NativeBridge {
 public:
  static INativeBridge& nativeBridge();

  static bool GetDebugMode();
  // Always logs the new value through the event manager's logger.
  static void SetDebugMode(bool debugMode);

  static void Activate(const std::string& objectName);
  static void LogEvent(const std::string& logEventName);
  static void LogEventWithData(const std::string& logEventName, const DataMap& data);
  static void SetCustomData(const DataMap& data);
  static void LogRevenue(const std::string& productID, float price, int quantity);
  static void LogRevenueWithData(const std::string& productID, float price, int quantity,
                                 const std::string& type, const std::string& receipt,
                                 const DataMap& data);
  static void SetUserProperty(const std::string& property, const std::string& value);
  static void SetOnceUserProperty(const std::string& property, const std::string& value);
  static void UnsetUserProperty(const std::string& property);
  static void AddUserProperty(const std::string& property, int amount);
  static void AppendUserProperty(const std::string& property, const std::string& value);
  static void PrependUserProperty(const std::string& property, const std::string& value);
  static void SetUserProperties(const std::string& properties);
  static void ApplyUserProperties();
  static void ClearUserProperties();
};

}  // namespace pianino::AnalyticsManager
