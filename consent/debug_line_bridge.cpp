/*
 * Carries each consent operation to the virtual CallNative under its method name and narrows the
 * answer to nothing, a text or a bool. Commands, text queries and yes/no queries go through one
 * helper each (Command, Text, Flag), which makes the call first and logs second, so that the line
 * can hold the result. An answer of another type is not an error: it reads as an empty text or as
 * false. Activate stands apart because it passes an argument, the handler that leads the plugin's
 * messages to Policy::onPolicyHandler.
 */
#include "consent/debug_line_bridge.h"

#include <memory>

#include "consent/consent_native_methods.h"
#include "consent/policy.h"
#include "startup/native_message_handlers.h"

namespace pianino::GDPRController {

namespace {

using Methods = ConsentNativeMethods;

// CallNative takes a builder instead of a finished list, so a bridge that makes no call builds no
// arguments either.
engine::NativeArguments NoArguments() {
  return {};
}

}  // namespace

// The switch is tested only here, after the call, so debug mode affects the log and never whether
// the native side is reached.
void DebugLineBridge::WriteLine(const std::string& text) const {
  if (debugMode_) Policy::rilLogger().Log("Call " + std::string(platform_) + ". " + text);
}

// The result is dropped: the line records that the call was made, not that the plugin acted on it.
void DebugLineBridge::Command(std::string_view method, const std::string& line) {
  CallNative(method, Returns::Nothing, &NoArguments);
  WriteLine(line);
}

// get_if gives null when the result holds no string, so a missing answer and an empty text look
// the same to the caller.
std::string DebugLineBridge::Text(std::string_view method, std::string_view line) {
  const engine::NativeResult result = CallNative(method, Returns::Text, &NoArguments);
  const std::string* text = std::get_if<std::string>(&result);
  std::string value = text != nullptr ? *text : std::string();
  WriteLine(std::string(line) + value);
  return value;
}

bool DebugLineBridge::Flag(std::string_view method, std::string_view line) {
  const engine::NativeResult result = CallNative(method, Returns::Bool, &NoArguments);
  const bool* flag = std::get_if<bool>(&result);
  const bool value = flag != nullptr && *flag;
  WriteLine(std::string(line) + (value ? "True" : "False"));
  return value;
}

void DebugLineBridge::Activate(const std::string& objectName, const std::string& handlerName) {
  // Each activation hands over a handler of its own.
  CallNative(Methods::ACTIVATE, Returns::Nothing, [] {
    // The desktop plugin reads this back as a shared engine::NativeProxy at index 0, so position
    // and type have to match on both sides.
    return engine::NativeArguments{std::make_shared<JavaMessageHandler>(&Policy::onPolicyHandler)};
  });
  WriteLine("Activate: " + objectName + "; Handler Method Name: " + handlerName);
}

void DebugLineBridge::ShowPolicyContent() {
  Command(Methods::SHOW_POLICY_CONTENT, "Policy window shown");
}
void DebugLineBridge::ShowRegisterPolicyContent() {
  Command(Methods::SHOW_REGISTER_POLICY_CONTENT, "Policy window shown for register");
}
void DebugLineBridge::AcceptBasePolicy() {
  Command(Methods::ACCEPT_BASE_POLICY, "Base policy accepted");
}
void DebugLineBridge::AcceptRegisterPolicy() {
  Command(Methods::ACCEPT_REGISTER_POLICY, "Register policy accepted");
}
std::string DebugLineBridge::GetPrivacyUrl() {
  return Text(Methods::GET_PRIVACY_URL, "Request for privacy url: ");
}
std::string DebugLineBridge::GetEulaUrl() {
  return Text(Methods::GET_EULA_URL, "Request for EULA url: ");
}
std::string DebugLineBridge::GetTosUrl() {
  return Text(Methods::GET_TOS_URL, "Request for TOS url: ");
}
std::string DebugLineBridge::GetBaseText() {
  return Text(Methods::GET_BASE_TEXT, "Request for base text: ");
}
std::string DebugLineBridge::GetRegisterText() {
  return Text(Methods::GET_REGISTER_TEXT, "Request for register text: ");
}
bool DebugLineBridge::IsPolicyReady() {
  return Flag(Methods::IS_POLICY_READY, "Policy window is ready to show: ");
}
bool DebugLineBridge::IsBasePolicyAccepted() {
  // The value is the acceptance flag; the mock, which gives no answer here, logs "Call Mock. Base
  // policy is ready for display False".
  return Flag(Methods::IS_BASE_POLICY_ACCEPTED, baseAcceptedLine_);
}
bool DebugLineBridge::IsRegisterPolicyAccepted() {
  return Flag(Methods::IS_REGISTER_POLICY_ACCEPTED, "Registrer policy is ready for display: ");
}
bool DebugLineBridge::IsBasePolicyRequired() {
  return Flag(Methods::IS_BASE_POLICY_REQUIRED, "Request to show base policy: ");
}
bool DebugLineBridge::IsRegisterPolicyRequired() {
  return Flag(Methods::IS_REGISTER_POLICY_REQUIRED, "Request to show policy for registration: ");
}

}  // namespace pianino::GDPRController
