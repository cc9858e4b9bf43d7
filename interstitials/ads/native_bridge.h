#pragma once
// NativeBridge: the ad bridge in force, chosen once by the platform on first use: iOS and macOS
// have bridges of their own; Android and the Linux desktop reach the plugin class over the
// native channel (on the desktop the app registers a plugin of its own). Main thread only.

#include <string>

#include "interstitials/ads/i_native_bridge.h"

namespace pianino::RilManager {

class NativeBridge {
 public:
  static INativeBridge& nativeBridge();

  static bool GetDebugMode();
  // Always logs the new value through the manager's logger.
  static void SetDebugMode(bool debugMode);

  static void Activate(const std::string& objectName, const std::string& handlerMethodName);
  static void SetInternalContent(const std::string& objectName,
                                 const std::string& handlerMethodName);
  static void PresentStandardBannerWithParameters(const std::string& bannerParameters);
  static bool IsContentReadyForEventWithName(const std::string& eventName,
                                             const std::string& eventParameters);
  static void DismissStandardBanner();
  static bool IsRewardedVideoReadyToShow();
  static void SetAdStatus(const std::string& activityValue);
  static std::string GetAdStatus();
  static void CloseInternalContent();
};

}  // namespace pianino::RilManager
