#pragma once
// AndroidBridge: the analytics bridge over the native plugin channel. Activate opens the plugin
// class once and reads the player's current activity; every later operation calls its static
// method, or skips the call while the class is not open. A failed call is logged and goes no
// further. Main thread only.

#include <memory>
#include <string_view>

#include "analytics/debug_line_bridge.h"
#include "engine/native/native_channel.h"

namespace pianino::AnalyticsManager {

class AndroidBridge : public DebugLineBridge {
 public:
  // The class the native analytics plugin registers on the channel.
  static constexpr std::string_view PLUGIN_CLASS_NAME = "com.pianino.analytics.AnalyticsPlugin";

  AndroidBridge() : DebugLineBridge({"Android", true, false}) {}

  void Activate(const std::string& objectName) override;

 protected:
  void CallNative(std::string_view method, const ArgumentsBuilder& arguments) override;

 private:
  // Opened by the first Activate and kept for the process.
  friend struct AnalyticsStateReset;
  static inline std::shared_ptr<engine::NativeClass> plugin_;
};

}  // namespace pianino::AnalyticsManager
