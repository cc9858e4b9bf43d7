/*
 * Operations reach the native plugin as static calls by name, through a handle that Activate
 * opens. Standard exceptions from either step end in the event manager's log, so callers go on as
 * if the call had been made.
 */
#include "analytics/android_bridge.h"

#include "analytics/event_manager.h"
#include "engine/native/engine_player.h"

namespace pianino::AnalyticsManager {

void AndroidBridge::Activate(const std::string& objectName) {
  try {
    auto plugin = engine::NativeChannel::FindClass(std::string(PLUGIN_CLASS_NAME));
    // The plugin class works inside the player's activity: without one it is not opened.
    engine::EnginePlayer::currentActivity();
    // Stored only after currentActivity has succeeded; if that throws, plugin_ keeps its earlier
    // value.
    plugin_ = std::move(plugin);
  } catch (const std::exception& failure) {
    EventManager::rilLogger().LogException(failure);
  }
  // Outside the try block, so the base class's activation also runs after a failure.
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
