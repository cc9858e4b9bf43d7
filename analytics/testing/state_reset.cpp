// Analytics' class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "analytics/analytics_dictionary_extensions.h"
#include "analytics/android_bridge.h"
#include "analytics/event_manager.h"
#include "analytics/native_bridge.h"
#include "engine/base/testing/reseed.h"
#include "startup/testing/plugin_bridge_reset.h"

namespace pianino::AnalyticsManager {

// EventManager names this struct as a friend, so it must keep its name and namespace to reach the
// private statics.
struct AnalyticsStateReset {
  static void Register() {
    testing::KeepInitialValues(EventManager::DebugMode_, EventManager::Instance_,
                               EventManager::currentObjectName_, AndroidBridge::plugin_,
                               AnalyticsDictionaryExtensions::analyticsKeys());
    testing::ResetBeforeEveryCase([] {
      engine::testing::Reseed(EventManager::EventAnalytics());
      testing::ResetPluginBridge<NativeBridge, AndroidBridge>();
    });
  }
};

namespace {
// Initialising this constant runs Register during static initialisation, so linking the file in is
// enough and no test calls it; the comma expression only supplies the value.
const bool registered = (AnalyticsStateReset::Register(), true);
}  // namespace

}  // namespace pianino::AnalyticsManager
