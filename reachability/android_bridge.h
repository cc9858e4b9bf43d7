#pragma once
// AndroidBridge: the reachability bridge over the native plugin channel. The plugin class is
// opened by the first call that needs it (normally Activate) and kept for the process; when it
// cannot be opened, the next call tries again. A failed call is logged. Main thread only.

#include <string_view>

#include "engine/native/native_plugin.h"
#include "reachability/debug_line_bridge.h"

namespace pianino::RilNetworkReachability {

class AndroidBridge : public DebugLineBridge {
 public:
  // The class the native reachability plugin registers on the channel.
  static constexpr std::string_view PLUGIN_CLASS_NAME =
      "com.pianino.reachability.ReachabilityPlugin";

  AndroidBridge() : DebugLineBridge("Android", &plugin_) {}

 private:
  friend struct ReachabilityStateReset;
  static engine::NativePlugin plugin_;
};

}  // namespace pianino::RilNetworkReachability
