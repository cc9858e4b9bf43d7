#pragma once
// NativeBridge: the consent bridge in force, chosen once by the platform on first use: iOS and
// macOS have bridges of their own; Android and the Linux desktop reach the plugin class over the
// native channel (on the desktop the app registers a plugin of its own). Main thread only.

#include <string>

#include "consent/i_native_bridge.h"

namespace pianino::GDPRController {

class NativeBridge {
 public:
  static INativeBridge& nativeBridge();

  static bool GetDebugMode();
  // Always logs the new value through the controller's logger.
  static void SetDebugMode(bool debugMode);

  static void Activate(const std::string& objectName, const std::string& handlerName);
  static void ShowPolicyContent();
  static void ShowRegisterPolicyContent();
  static void AcceptBasePolicy();
  static void AcceptRegisterPolicy();
  static std::string GetPrivacyUrl();
  static std::string GetEulaUrl();
  static std::string GetTosUrl();
  static std::string GetBaseText();
  static std::string GetRegisterText();
  static bool IsPolicyReady();
  static bool IsBasePolicyRequired();
  static bool IsRegisterPolicyRequired();
  static bool IsBasePolicyAccepted();
  static bool IsRegisterPolicyAccepted();
};

}  // namespace pianino::GDPRController
