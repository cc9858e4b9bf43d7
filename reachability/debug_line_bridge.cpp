/*
 * Turns each reachability operation into a native command and then a debug line, both handed to
 * calls_. The commands return no result here: Activate passes the native side a message handler,
 * and what a check finds comes back through that handler to Internet.
 */
#include "reachability/debug_line_bridge.h"

#include <memory>

#include "reachability/internet.h"
#include "reachability/reachability_native_methods.h"
#include "startup/native_message_handlers.h"

namespace pianino::RilNetworkReachability {

namespace {

using Methods = ReachabilityNativeMethods;

void WriteToLogger(const std::string& line) {
  Internet::rilLogger().Log(line);
}

}  // namespace

DebugLineBridge::DebugLineBridge(std::string_view platform, engine::NativePlugin* plugin)
    : calls_(platform, &WriteToLogger, plugin) {}

// The two names go only into the debug line. Messages are routed by the JavaMessageHandler passed
// as the argument, whatever names the caller gives.
void DebugLineBridge::Activate(const std::string& objectName,
                               const std::string& handlerMethodName) {
  calls_.Command(Methods::ACTIVATE, [] {
    return engine::NativeArguments{
        std::make_shared<JavaMessageHandler>(&Internet::onRilNetworkReachabilityHandler)};
  });
  calls_.WriteLine("Activate: " + objectName + "; Handler Method Name: " + handlerMethodName);
}

void DebugLineBridge::CheckInternetAccess() {
  calls_.Command(Methods::CHECK_INTERNET_ACCESS);
  calls_.WriteLine("Internet access check");
}

void DebugLineBridge::CheckInternetAccess(const std::string& url) {
  // The function that builds the arguments borrows url by reference, so it must run before this
  // method returns.
  calls_.Command(Methods::CHECK_INTERNET_ACCESS, [&] { return engine::NativeArguments{url}; });
  calls_.WriteLine("Internet access check: " + url);
}

void DebugLineBridge::StartInternetChecking(const std::string& url, int timeInterval) {
  // The order of the arguments is part of the call: address first, then interval.
  calls_.Command(Methods::START_INTERNET_CHECKING, [&] {
    return engine::NativeArguments{url, timeInterval};
  });
  calls_.WriteLine("Start periodic checking Internet access using a specific link: " + url +
                   " at intervals: " + std::to_string(timeInterval));
}

void DebugLineBridge::StopInternetChecking() {
  calls_.Command(Methods::STOP_INTERNET_CHECKING);
  calls_.WriteLine("Stop periodically checking Internet access");
}

}  // namespace pianino::RilNetworkReachability
