/*
 * Sorts the bridge operations by what they return: a command, a text or a flag each has one
 * private helper, and only Activate is written out because it also passes an argument. A helper
 * makes its call first and hands over its line afterwards, so that a query's line can carry the
 * answer. Text queries go through the virtual TextAnswer, which lets a subclass supply its own
 * texts; flags and commands go straight to calls_.
 */
#include "consent/debug_line_bridge.h"

#include <memory>

#include "consent/consent_native_methods.h"
#include "consent/policy.h"
#include "startup/native_message_handlers.h"

namespace pianino::GDPRController {

namespace {

using Methods = ConsentNativeMethods;

// The logger is fetched anew for each line, not held from the bridge's construction.
void WriteToLogger(const std::string& line) {
  Policy::rilLogger().Log(line);
}

}  // namespace

// baseAcceptedLine_ stays a view, so the text passed here must outlive the bridge; string literals
// and static constants do.
DebugLineBridge::DebugLineBridge(std::string_view platform, engine::NativePlugin* plugin,
                                 std::string_view baseAcceptedLine)
    : calls_(platform, &WriteToLogger, plugin), baseAcceptedLine_(baseAcceptedLine) {}

void DebugLineBridge::Command(std::string_view method, const std::string& line) {
  calls_.Command(method);
  calls_.WriteLine(line);
}

std::string DebugLineBridge::Text(std::string_view method, std::string_view line) {
  // Asked once and kept: the text logged is the very one returned.
  std::string value = TextAnswer(method);
  calls_.WriteLine(std::string(line) + value);
  return value;
}

bool DebugLineBridge::Flag(std::string_view method, std::string_view line) {
  const bool value = calls_.Flag(method);
  // A true answer to IsPolicyReady passes on "Policy window is ready to show: True".
  calls_.WriteLine(std::string(line) + (value ? "True" : "False"));
  return value;
}

void DebugLineBridge::Activate(const std::string& objectName, const std::string& handlerName) {
  // Each activation hands over a handler of its own.
  calls_.Command(Methods::ACTIVATE, [] {
    return engine::NativeArguments{std::make_shared<JavaMessageHandler>(&Policy::onPolicyHandler)};
  });
  calls_.WriteLine("Activate: " + objectName + "; Handler Method Name: " + handlerName);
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
  // The only line a subclass can reword. The mock's has no colon, so a true answer reads "Base
  // policy is ready for display True".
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
