// Reachability's class-wide state as a fresh process holds it (testing/state_reset.h).
#include <string>

#include "engine/base/testing/reseed.h"
#include "engine/native/native_channel.h"
#include "reachability/android_bridge.h"
#include "reachability/internet.h"
#include "reachability/internet_checker.h"
#include "reachability/internet_connection.h"
#include "reachability/native_bridge.h"
#include "testing/state_reset.h"

namespace pianino::RilNetworkReachability {

struct ReachabilityStateReset {
  static void Register() {
    testing::KeepInitialValues(InternetChecker::Instance_, Internet::Instance_,
                               Internet::currentObjectName_, AndroidBridge::plugin_,
                               InternetConnection::controlInternetAccessibility);
    testing::ResetBeforeEveryCase([] {
      Internet::DebugMode_ = false;
      engine::testing::Reseed(Internet::ConnectionSucceeded);
      engine::testing::Reseed(Internet::ConnectionNotEstablished);
      engine::testing::Reseed(Internet::ConnectionStateChanged);
      NativeBridge::nativeBridge().SetDebugMode(false);  // as the bridge is made
      // No plugin class is registered in a fresh process (a desktop one may be by now).
      engine::NativeChannel::Unregister(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
    });
  }
};

namespace {
const bool registered = (ReachabilityStateReset::Register(), true);
}  // namespace

}  // namespace pianino::RilNetworkReachability
