#pragma once
// NativeBridge: the reachability bridge in force, chosen once by the platform on first use: iOS
// and macOS have bridges of their own; Android and the Linux desktop reach the plugin class over
// the native channel (on the desktop the app registers a plugin of its own). Main thread only.

#include <string>

#include "reachability/i_native_bridge.h"

namespace pianino::RilNetworkReachability {

class NativeBridge {
 public:
  static INativeBridge& nativeBridge();

  static bool GetDebugMode();
  // Always logs the new value through the plugin's logger.
  static void SetDebugMode(bool debugMode);

  static void Activate(const std::string& objectName, const std::string& handlerMethodName);
  static void CheckInternetAccess();
  static void CheckInternetAccess(const std::string& url);
  static void StartInternetChecking(const std::string& url, int timeInterval);
  static void StopInternetChecking();
};

}  // namespace pianino::RilNetworkReachability
