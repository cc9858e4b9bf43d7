#include "analytics/android_bridge.h"

#include "analytics/event_manager.h"

namespace pianino::AnalyticsManager {

void AndroidBridge::Activate(const std::string& objectName) {
  try {
    plugin_ = engine::NativeChannel::FindClass(std::string(PLUGIN_CLASS_NAME));
  } catch (const std::exception& failure) {
    EventManager::rilLogger().LogException(failure);
  }
  DebugLineBridge::Activate(objectName);
}

void AndroidBridge::CallNative(std::string_view method, const ArgumentsBuilder& arguments) {
  if (!plugin_) return;
  try {
    plugin_->CallStatic(std::string(method), arguments());
  } catch (const std::exception& failure) {
    EventManager::rilLogger().LogException(failure);
  }
}

}  // namespace pianino::AnalyticsManager
