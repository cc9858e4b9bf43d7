#pragma once
// The native consent plugin's side of the channel: the static methods of its class and the
// messages it sends back, shared by the bridge, the controller and the desktop plugin that serves
// them, so that all spell them alike.

#include <string_view>

namespace pianino::GDPRController {

struct ConsentNativeMethods {
  static constexpr std::string_view ACTIVATE = "setDelegateHandler";
  static constexpr std::string_view SHOW_POLICY_CONTENT = "showPolicyContent";
  static constexpr std::string_view SHOW_REGISTER_POLICY_CONTENT = "showRegisterPolicyContent";
  static constexpr std::string_view ACCEPT_BASE_POLICY = "acceptBasePolicy";
  static constexpr std::string_view ACCEPT_REGISTER_POLICY = "acceptRegisterPolicy";
  static constexpr std::string_view GET_PRIVACY_URL = "getPrivacyUrl";
  static constexpr std::string_view GET_EULA_URL = "getEulaUrl";
  static constexpr std::string_view GET_TOS_URL = "getTosUrl";
  static constexpr std::string_view GET_BASE_TEXT = "getBaseText";
  static constexpr std::string_view GET_REGISTER_TEXT = "getRegisterText";
  static constexpr std::string_view IS_POLICY_READY = "isPolicyReady";
  static constexpr std::string_view IS_BASE_POLICY_ACCEPTED = "isBasePolicyAccepted";
  static constexpr std::string_view IS_REGISTER_POLICY_ACCEPTED = "isRegisterPolicyAccepted";
  static constexpr std::string_view IS_BASE_POLICY_REQUIRED = "isBasePolicyRequired";
  static constexpr std::string_view IS_REGISTER_POLICY_REQUIRED = "isRegisterPolicyRequired";
};

struct ConsentMessages {
  static constexpr std::string_view POLICY_READY = "policyReady";
  static constexpr std::string_view POLICY_SHOWN = "policyShown";
  static constexpr std::string_view POLICY_ERROR = "policyError";
  static constexpr std::string_view POLICY_ACCEPTED = "policyAccepted";
  static constexpr std::string_view POLICY_REVOKED = "policyRevoked";
};

}  // namespace pianino::GDPRController
