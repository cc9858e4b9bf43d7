// Analytics' class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/android_bridge.h"
#include "analytics/event_manager.h"
#include "analytics/native_bridge.h"
#include "engine/base/testing/reseed.h"

namespace pianino::AnalyticsManager {

struct AnalyticsStateReset {
  static void Register() {
    testing::KeepInitialValues(EventManager::DebugMode_, EventManager::Instance_,
                               EventManager::currentObjectName_, AndroidBridge::plugin_,
                               AnalyticsDictionaryExtensions::analyticsKeys());
    testing::ResetBeforeEveryCase([] {
      engine::testing::Reseed(EventManager::EventAnalytics());
      NativeBridge::nativeBridge().SetDebugMode(false);  // as the bridge is made
    });
  }
};

namespace {
const bool registered = (AnalyticsStateReset::Register(), true);
}  // namespace

}  // namespace pianino::AnalyticsManager
