#pragma once
// DesktopConsentPlugin: the native consent plugin of the desktop build, registered on the channel
// under the consent bridge's class name. It keeps the user's acceptance in the settings store
// (BASE_ACCEPTED_KEY, REGISTER_ACCEPTED_KEY), answers the policy addresses and texts from the
// build's settings (app_config.json → "build_settings"), and requires the base policy only (the
// app has no accounts). Once activated it reports "policyReady" and, while the base policy is not
// accepted, shows it, as a phone's consent plugin does at the first launch; asked to show a
// policy, it shows its text in a window with an accept button ("policyShown"), and an acceptance
// sends "policyAccepted" with "base" or "register". Its messages come on the main thread in the
// frame after the call that caused them. Main thread only.

#include <string_view>

namespace pianino::GDPRController {

class DesktopConsentPlugin {
 public:
  static constexpr std::string_view BASE_ACCEPTED_KEY = "policy_base_accepted";
  static constexpr std::string_view REGISTER_ACCEPTED_KEY = "policy_register_accepted";
  // Build settings read.
  static constexpr std::string_view PRIVACY_URL_KEY = "privacy_url";
  static constexpr std::string_view EULA_URL_KEY = "eula_url";
  static constexpr std::string_view TOS_URL_KEY = "tos_url";
  static constexpr std::string_view BASE_TEXT_KEY = "base_policy_text";
  static constexpr std::string_view REGISTER_TEXT_KEY = "register_policy_text";
  // The data of "policyAccepted".
  static constexpr std::string_view BASE = "base";
  static constexpr std::string_view REGISTER = "register";

  // Before the policy controller starts. A later call replaces the plugin.
  static void Register();
};

}  // namespace pianino::GDPRController
