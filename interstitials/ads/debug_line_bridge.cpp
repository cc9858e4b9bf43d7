/*
 * Carries out the ad operations by handing each one to calls_ as a native method name with its
 * arguments, then writing a debug line. Operations with an answer keep it in a local variable, so
 * the line is written before the answer is returned. Messages from the native side come back
 * separately, through the proxies that Activate and SetInternalContent pass along, and end in
 * Manager::onManagerHandler.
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

void WriteToLogger(const std::string& line) {
  Manager::rilLogger().Log(line);
}

// Each call makes a new proxy, but all of them lead to the same manager handler, so ad messages
// and internal content messages arrive in one place.
std::shared_ptr<engine::NativeProxy> NewMessageProxy() {
  return std::make_shared<JavaMessageHandler>(&Manager::onManagerHandler);
}

std::string HandlerDetail(const std::string& objectName, const std::string& handlerMethodName) {
  return objectName + "; Handler Method Name: " + handlerMethodName;
}

}  // namespace

DebugLineBridge::DebugLineBridge(std::string_view platform, engine::NativePlugin* plugin)
    : calls_(platform, &WriteToLogger, plugin) {}

// The object and method names appear only in the debug line; they do not choose where messages go,
// as the proxy does that.
void DebugLineBridge::Activate(const std::string& objectName,
                               const std::string& handlerMethodName) {
  // The arguments are given as a callable, which leaves it to calls_ when to create the proxy and
  // read the current activity.
  calls_.Command(Methods::SET_DELEGATE_HANDLER, [] {
    return engine::NativeArguments{NewMessageProxy(), engine::EnginePlayer::currentActivity()};
  });
  calls_.WriteLine("Activate: " + HandlerDetail(objectName, handlerMethodName));
}

void DebugLineBridge::SetInternalContent(const std::string& objectName,
                                         const std::string& handlerMethodName) {
  calls_.Command(Methods::SET_INTERNAL_CONTENT,
                 [] { return engine::NativeArguments{NewMessageProxy()}; });
  calls_.WriteLine("Set Internal Content: " + HandlerDetail(objectName, handlerMethodName));
}

void DebugLineBridge::PresentStandardBannerWithParameters(const std::string& bannerParameters) {
  // The parameters are captured by reference, so the callable must not be kept beyond this call.
  // The same holds for the other operations that capture their arguments.
  calls_.Command(Methods::PRESENT_STANDARD_BANNER,
                 [&] { return engine::NativeArguments{bannerParameters}; });
  calls_.WriteLine("To present standard banner with parameters: " + bannerParameters);
}

bool DebugLineBridge::IsContentReadyForEventWithName(const std::string& eventName,
                                                     const std::string& eventParameters) {
  const bool ready = calls_.Flag(Methods::IS_CONTENT_READY, [&] {
    return engine::NativeArguments{eventName, eventParameters};
  });
  // The line names the event and its parameters but not the answer, unlike the rewarded video's
  // line.
  calls_.WriteLine("Content ready for event with name: " + eventName +
                   "; parameters: " + eventParameters);
  return ready;
}

void DebugLineBridge::DismissStandardBanner() {
  calls_.Command(Methods::DISMISS_STANDARD_BANNER);
  calls_.WriteLine("Dismiss standard banner");
}

bool DebugLineBridge::IsRewardedVideoReadyToShow() {
  // The call has to come first here, since the line quotes its result.
  const bool ready = calls_.Flag(Methods::IS_REWARDED_VIDEO_READY);
  calls_.WriteLine(std::string("Rewarded video ready to show: ") + (ready ? "True" : "False"));
  return ready;
}

void DebugLineBridge::SetAdStatus(const std::string& activityValue) {
  calls_.Command(Methods::SET_AD_STATUS, [&] { return engine::NativeArguments{activityValue}; });
  calls_.WriteLine("Set ad status: " + activityValue);
}

std::string DebugLineBridge::GetAdStatus() {
  std::string status = calls_.Text(Methods::GET_AD_STATUS);
  // The status itself is left out of the line; only the caller sees it.
  calls_.WriteLine("Get ad status");
  return status;
}

void DebugLineBridge::CloseInternalContent() {
  calls_.Command(Methods::CLOSE_INTERNAL_CONTENT);
  calls_.WriteLine("Closing internal content");
}

}  // namespace pianino::RilManager
