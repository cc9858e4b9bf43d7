/*
 * Gives callers a static front for the platform's ad bridge: each call fetches the bridge through
 * nativeBridge() and passes its arguments on unchanged, so no caller needs a platform check. Only
 * the debug setter does more, handing the bridge and the manager's logger to a shared helper.
 * Nothing is stored here, so any order the calls need is set by the bridge itself.
 */
#include "interstitials/ads/native_bridge.h"

#include "interstitials/ads/android_bridge.h"
#include "interstitials/ads/debug_only_bridges.h"
#include "interstitials/ads/manager.h"
#include "startup/platform_bridge.h"

namespace pianino::RilManager {

// The template takes the interface first and then the candidate bridges. Callers get a reference
// and do not own the bridge.
INativeBridge& NativeBridge::nativeBridge() {
  return PlatformBridge<INativeBridge, AndroidBridge, iOSBridge, MacBridge>();
}

bool NativeBridge::GetDebugMode() {
  return nativeBridge().DebugMode();
}

void NativeBridge::SetDebugMode(bool debugMode) {
  SetBridgeDebugMode(nativeBridge(), debugMode, Manager::rilLogger(),
                     "Set Debug Mode = <color=green>");
}

void NativeBridge::Activate(const std::string& objectName, const std::string& handlerMethodName) {
  nativeBridge().Activate(objectName, handlerMethodName);
}
void NativeBridge::SetInternalContent(const std::string& objectName,
                                      const std::string& handlerMethodName) {
  nativeBridge().SetInternalContent(objectName, handlerMethodName);
}
void NativeBridge::PresentStandardBannerWithParameters(const std::string& bannerParameters) {
  nativeBridge().PresentStandardBannerWithParameters(bannerParameters);
}
bool NativeBridge::IsContentReadyForEventWithName(const std::string& eventName,
                                                  const std::string& eventParameters) {
  return nativeBridge().IsContentReadyForEventWithName(eventName, eventParameters);
}
void NativeBridge::DismissStandardBanner() {
  nativeBridge().DismissStandardBanner();
}
bool NativeBridge::IsRewardedVideoReadyToShow() {
  return nativeBridge().IsRewardedVideoReadyToShow();
}
void NativeBridge::SetAdStatus(const std::string& activityValue) {
  nativeBridge().SetAdStatus(activityValue);
}
std::string NativeBridge::GetAdStatus() {
  return nativeBridge().GetAdStatus();
}
void NativeBridge::CloseInternalContent() {
  nativeBridge().CloseInternalContent();
}

}  // namespace pianino::RilManager
