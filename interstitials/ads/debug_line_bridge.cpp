/*
 * Carries out each ad operation in two steps: hand the method name, the expected kind of result
 * and an argument builder to the virtual CallNative, then write a debug line. The builder runs
 * only if the derived bridge makes a call, and the returned variant is read back as a bool or a
 * text. The line comes second, so it can include the answer and is written after a failed call
 * too, provided CallNative returns instead of throwing.
 */
#include "interstitials/ads/debug_line_bridge.h"

#include <memory>

#include "engine/native/engine_player.h"
#include "interstitials/ads/ad_native_methods.h"
#include "interstitials/ads/manager.h"
#include "startup/native_message_handlers.h"

namespace pianino::RilManager {

namespace {

using Methods = AdNativeMethods;

// An empty result holds no bool, so get_if gives null and the answer is false; std::get would
// throw here instead.
bool AsBool(const engine::NativeResult& result) {
  const bool* value = std::get_if<bool>(&result);
  return value != nullptr && *value;
}

std::string AsText(const engine::NativeResult& result) {
  const std::string* value = std::get_if<std::string>(&result);
  return value != nullptr ? *value : std::string();
}

// Each call makes a new proxy bound to the manager's handler. The object and method names given to
// Activate and SetInternalContent go only into the debug line and do not choose the receiver.
std::shared_ptr<engine::NativeProxy> NewMessageProxy() {
  return std::make_shared<JavaMessageHandler>(&Manager::onManagerHandler);
}

std::string HandlerDetail(const std::string& objectName, const std::string& handlerMethodName) {
  return objectName + "; Handler Method Name: " + handlerMethodName;
}

}  // namespace

void DebugLineBridge::WriteLine(const std::string& text) const {
  if (debugMode_) Manager::rilLogger().Log("Call " + std::string(platform_) + ". " + text);
}

void DebugLineBridge::Activate(const std::string& objectName,
                               const std::string& handlerMethodName) {
  // The activity is fetched inside the builder, so that AndroidBridge catches and logs a failure
  // to get it, and bridges without a native side never ask for it.
  CallNative(Methods::SET_DELEGATE_HANDLER, Returns::Nothing, [] {
    return engine::NativeArguments{NewMessageProxy(), engine::EnginePlayer::currentActivity()};
  });
  WriteLine("Activate: " + HandlerDetail(objectName, handlerMethodName));
}

void DebugLineBridge::SetInternalContent(const std::string& objectName,
                                         const std::string& handlerMethodName) {
  CallNative(Methods::SET_INTERNAL_CONTENT, Returns::Nothing,
             [] { return engine::NativeArguments{NewMessageProxy()}; });
  WriteLine("Set Internal Content: " + HandlerDetail(objectName, handlerMethodName));
}

void DebugLineBridge::PresentStandardBannerWithParameters(const std::string& bannerParameters) {
  // Capturing by reference is fine as long as CallNative runs the builder before it returns; an
  // override that kept it for later would be left with dangling strings.
  CallNative(Methods::PRESENT_STANDARD_BANNER, Returns::Nothing,
             [&] { return engine::NativeArguments{bannerParameters}; });
  WriteLine("To present standard banner with parameters: " + bannerParameters);
}

bool DebugLineBridge::IsContentReadyForEventWithName(const std::string& eventName,
                                                     const std::string& eventParameters) {
  // The order of the two texts is part of the call: event name first, then parameters. The line
  // below leaves the answer out.
  const bool ready = AsBool(CallNative(Methods::IS_CONTENT_READY, Returns::Bool, [&] {
    return engine::NativeArguments{eventName, eventParameters};
  }));
  WriteLine("Content ready for event with name: " + eventName + "; parameters: " + eventParameters);
  return ready;
}

void DebugLineBridge::DismissStandardBanner() {
  CallNative(Methods::DISMISS_STANDARD_BANNER, Returns::Nothing,
             [] { return engine::NativeArguments{}; });
  WriteLine("Dismiss standard banner");
}

bool DebugLineBridge::IsRewardedVideoReadyToShow() {
  const bool ready = AsBool(CallNative(Methods::IS_REWARDED_VIDEO_READY, Returns::Bool,
                                       [] { return engine::NativeArguments{}; }));
  // The left side has to be a std::string, because two character pointers cannot be added.
  WriteLine(std::string("Rewarded video ready to show: ") + (ready ? "True" : "False"));
  return ready;
}

void DebugLineBridge::SetAdStatus(const std::string& activityValue) {
  CallNative(Methods::SET_AD_STATUS, Returns::Nothing,
             [&] { return engine::NativeArguments{activityValue}; });
  WriteLine("Set ad status: " + activityValue);
}

std::string DebugLineBridge::GetAdStatus() {
  std::string status = AsText(
      CallNative(Methods::GET_AD_STATUS, Returns::Text, [] { return engine::NativeArguments{}; }));
  // The line does not show the status, so an empty answer after a failure looks the same in the
  // log.
  WriteLine("Get ad status");
  return status;
}

void DebugLineBridge::CloseInternalContent() {
  CallNative(Methods::CLOSE_INTERNAL_CONTENT, Returns::Nothing,
             [] { return engine::NativeArguments{}; });
  WriteLine("Closing internal content");
}

}  // namespace pianino::RilManager
