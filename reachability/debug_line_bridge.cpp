/*
 * Turns each reachability request into a named native call with a deferred argument list, which
 * the subclass's CallNative runs, then writes a debug line. The line tells that a call was
 * attempted, not that it succeeded, as a subclass may swallow failures.
 */
#include "reachability/debug_line_bridge.h"

#include <memory>

#include "reachability/internet.h"
#include "reachability/reachability_native_methods.h"
#include "startup/native_message_handlers.h"

namespace pianino::RilNetworkReachability {

namespace {

using Methods = ReachabilityNativeMethods;

}  // namespace

void DebugLineBridge::WriteLine(const std::string& text) const {
  if (debugMode_) Internet::rilLogger().Log("Call " + std::string(platform_) + ". " + text);
}

// The two names only reach the log; native messages come back through the handler wrapped here.
void DebugLineBridge::Activate(const std::string& objectName,
                               const std::string& handlerMethodName) {
  CallNative(Methods::ACTIVATE, [] {
    return engine::NativeArguments{
        std::make_shared<JavaMessageHandler>(&Internet::onRilNetworkReachabilityHandler)};
  });
  WriteLine("Activate: " + objectName + "; Handler Method Name: " + handlerMethodName);
}

void DebugLineBridge::CheckInternetAccess() {
  CallNative(Methods::CHECK_INTERNET_ACCESS, [] { return engine::NativeArguments{}; });
  WriteLine("Internet access check");
}

void DebugLineBridge::CheckInternetAccess(const std::string& url) {
  // The builder captures url by reference, so CallNative must run it before returning and never
  // keep it for later.
  CallNative(Methods::CHECK_INTERNET_ACCESS, [&] { return engine::NativeArguments{url}; });
  WriteLine("Internet access check: " + url);
}

void DebugLineBridge::StartInternetChecking(const std::string& url, int timeInterval) {
  CallNative(Methods::START_INTERNET_CHECKING, [&] {
    return engine::NativeArguments{url, timeInterval};
  });
  WriteLine("Start periodic checking Internet access using a specific link: " + url +
            " at intervals: " + std::to_string(timeInterval));
}

void DebugLineBridge::StopInternetChecking() {
  CallNative(Methods::STOP_INTERNET_CHECKING, [] { return engine::NativeArguments{}; });
  WriteLine("Stop periodically checking Internet access");
}

}  // namespace pianino::RilNetworkReachability
