#pragma once
// AndroidBridge: the analytics bridge over the native plugin channel. Activate opens the plugin
// class once and reads the player's current activity; every later operation calls its static
// method, or skips the call while the class is not open. A failed call is logged and goes no
// further. Main thread only.

#include <string>
#include <string_view>

#include "analytics/debug_line_bridge.h"
#include "engine/native/native_plugin.h"

namespace pianino::AnalyticsManager {

class AndroidBridge : public DebugLineBridge {
 public:
  // The class the native analytics plugin registers on the channel.
  static constexpr std::string_view PLUGIN_CLASS_NAME = "com.pianino.analytics.AnalyticsPlugin";

  AndroidBridge() : DebugLineBridge({"Android", true, false}, &plugin_) {}

  void Activate(const std::string& objectName) override;

 private:
  // Opened by the first Activate and kept for the process.
  friend struct AnalyticsStateReset;
  static engine::NativePlugin plugin_;
};

}  // namespace pianino::AnalyticsManager
