// Analytics' class-wide state as a fresh process holds it (testing/state_reset.h).
#include <string>

#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/android_bridge.h"
#include "analytics/event_manager.h"
#include "analytics/native_bridge.h"
#include "engine/base/testing/reseed.h"
#include "engine/native/native_channel.h"
#include "testing/state_reset.h"

namespace pianino::AnalyticsManager {

struct AnalyticsStateReset {
  static void Register() {
    testing::KeepInitialValues(EventManager::DebugMode_, EventManager::Instance_,
                               EventManager::currentObjectName_, AndroidBridge::plugin_,
                               AnalyticsDictionaryExtensions::analyticsKeys());
    testing::ResetBeforeEveryCase([] {
      engine::testing::Reseed(EventManager::EventAnalytics());
      NativeBridge::nativeBridge().SetDebugMode(false);  // as the bridge is made
      // No plugin class is registered in a fresh process (a desktop one may be by now).
      engine::NativeChannel::Unregister(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
    });
  }
};

namespace {
const bool registered = (AnalyticsStateReset::Register(), true);
}  // namespace

}  // namespace pianino::AnalyticsManager
