/*
 * Defines the single plugin handle all Android bridges share, and opens it before the activation
 * line is written.
 */
#include "analytics/android_bridge.h"

#include "analytics/event_manager.h"

namespace pianino::AnalyticsManager {

// Constant-initialized, so it is ready before any dynamic initializer runs.
constinit engine::NativePlugin AndroidBridge::plugin_{
    PLUGIN_CLASS_NAME,
    [](const std::exception& failure) { EventManager::rilLogger().LogException(failure); },
    engine::NativePlugin::Opening::InPlayerActivity};

void AndroidBridge::Activate(const std::string& objectName) {
  plugin_.Open();
  DebugLineBridge::Activate(objectName);
}

}  // namespace pianino::AnalyticsManager
