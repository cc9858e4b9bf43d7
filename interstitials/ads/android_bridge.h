#pragma once
// AndroidBridge: the ad bridge over the native plugin channel. The plugin class is opened by the
// first call that needs it (normally Activate) and kept for the process; when it cannot be
// opened, the next call tries again. A failed call is logged and answers false or an empty
// text. Main thread only.

#include <string_view>

#include "engine/native/native_plugin.h"
#include "interstitials/ads/debug_line_bridge.h"

namespace pianino::RilManager {

class AndroidBridge : public DebugLineBridge {
 public:
  // The class the native advertising plugin registers on the channel.
  static constexpr std::string_view PLUGIN_CLASS_NAME = "com.pianino.ads.AdsPlugin";

  AndroidBridge() : DebugLineBridge("Android", &plugin_) {}

 private:
  friend struct AdsStateReset;
  static engine::NativePlugin plugin_;
};

}  // namespace pianino::RilManager
