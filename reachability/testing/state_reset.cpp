// Reachability's class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "engine/base/testing/reseed.h"
#include "reachability/android_bridge.h"
#include "reachability/internet.h"
#include "reachability/internet_checker.h"
#include "reachability/internet_connection.h"
#include "reachability/native_bridge.h"
#include "startup/testing/plugin_bridge_reset.h"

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
      testing::ResetPluginBridge<NativeBridge, AndroidBridge>();
    });
  }
};

namespace {
const bool registered = (ReachabilityStateReset::Register(), true);
}  // namespace

}  // namespace pianino::RilNetworkReachability
