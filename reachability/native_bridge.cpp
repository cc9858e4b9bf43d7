/*
 * Passes each reachability call on to the bridge in force, so callers need not know the platform.
 * The class keeps no state of its own: debug mode lives in the bridge.
 */
#include "reachability/native_bridge.h"

#include "reachability/android_bridge.h"
#include "reachability/debug_only_bridges.h"
#include "reachability/internet.h"
#include "startup/platform_bridge.h"

namespace pianino::RilNetworkReachability {

INativeBridge& NativeBridge::nativeBridge() {
  // Has to yield the same bridge on each call, or GetDebugMode would not read back what
  // SetDebugMode set.
  return PlatformBridge<INativeBridge, AndroidBridge, iOSBridge, MacBridge>();
}

bool NativeBridge::GetDebugMode() {
  return nativeBridge().DebugMode();
}

void NativeBridge::SetDebugMode(bool debugMode) {
  // The text stops inside an opened colour tag; the value, such as True, and the closing tag
  // follow it in the logged line.
  SetBridgeDebugMode(nativeBridge(), debugMode, Internet::rilLogger(),
                     "Set Debug Mode = <color=green>");
}

void NativeBridge::Activate(const std::string& objectName, const std::string& handlerMethodName) {
  nativeBridge().Activate(objectName, handlerMethodName);
}
void NativeBridge::CheckInternetAccess() {
  nativeBridge().CheckInternetAccess();
}
void NativeBridge::CheckInternetAccess(const std::string& url) {
  nativeBridge().CheckInternetAccess(url);
}
void NativeBridge::StartInternetChecking(const std::string& url, int timeInterval) {
  nativeBridge().StartInternetChecking(url, timeInterval);
}
void NativeBridge::StopInternetChecking() {
  nativeBridge().StopInternetChecking();
}

}  // namespace pianino::RilNetworkReachability
