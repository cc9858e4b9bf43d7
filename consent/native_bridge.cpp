/*
 * Gives the consent operations a static front, so that callers need not hold a bridge. Each method
 * fetches the bridge anew and passes arguments and results through unchanged; SetDebugMode goes
 * through a shared helper that also logs. Nothing is stored here: the debug flag lives in the
 * bridge.
 */
#include "consent/native_bridge.h"

#include "consent/android_bridge.h"
#include "consent/debug_only_bridges.h"
#include "consent/policy.h"
#include "startup/platform_bridge.h"

namespace pianino::GDPRController {

// Has to yield the same object each time, since a fresh bridge would start with debug mode off.
// MockBridge is not among the candidates.
INativeBridge& NativeBridge::nativeBridge() {
  return PlatformBridge<INativeBridge, AndroidBridge, iOSBridge, MacBridge>();
}

bool NativeBridge::GetDebugMode() {
  return nativeBridge().DebugMode();
}

void NativeBridge::SetDebugMode(bool debugMode) {
  SetBridgeDebugMode(nativeBridge(), debugMode, Policy::rilLogger(),
                     "Set Debug Mode: <color=green>");
}

// Comes before any message can be expected: the desktop plugin drops its events until this call
// gives it a handler.
void NativeBridge::Activate(const std::string& objectName, const std::string& handlerName) {
  nativeBridge().Activate(objectName, handlerName);
}
void NativeBridge::ShowPolicyContent() {
  nativeBridge().ShowPolicyContent();
}
void NativeBridge::ShowRegisterPolicyContent() {
  nativeBridge().ShowRegisterPolicyContent();
}
void NativeBridge::AcceptBasePolicy() {
  nativeBridge().AcceptBasePolicy();
}
void NativeBridge::AcceptRegisterPolicy() {
  nativeBridge().AcceptRegisterPolicy();
}
// An empty text is the only sign that no text came back; the yes/no queries below answer false in
// the same case.
std::string NativeBridge::GetPrivacyUrl() {
  return nativeBridge().GetPrivacyUrl();
}
std::string NativeBridge::GetEulaUrl() {
  return nativeBridge().GetEulaUrl();
}
std::string NativeBridge::GetTosUrl() {
  return nativeBridge().GetTosUrl();
}
std::string NativeBridge::GetBaseText() {
  return nativeBridge().GetBaseText();
}
std::string NativeBridge::GetRegisterText() {
  return nativeBridge().GetRegisterText();
}
bool NativeBridge::IsPolicyReady() {
  return nativeBridge().IsPolicyReady();
}
bool NativeBridge::IsBasePolicyRequired() {
  return nativeBridge().IsBasePolicyRequired();
}
bool NativeBridge::IsRegisterPolicyRequired() {
  return nativeBridge().IsRegisterPolicyRequired();
}
bool NativeBridge::IsBasePolicyAccepted() {
  return nativeBridge().IsBasePolicyAccepted();
}
bool NativeBridge::IsRegisterPolicyAccepted() {
  return nativeBridge().IsRegisterPolicyAccepted();
}

}  // namespace pianino::GDPRController
