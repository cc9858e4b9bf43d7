#pragma once
// AndroidBridge: the reachability bridge over the native plugin channel. The plugin class is
// opened by the first call that needs it (normally Activate) and kept for the process; when it
// cannot be opened, the next call tries again. A failed call is logged. Main thread only.

#include <memory>
#include <string_view>

#include "engine/native/native_channel.h"
#include "reachability/debug_line_bridge.h"

namespace pianino::RilNetworkReachability {

class AndroidBridge : public DebugLineBridge {
 public:
  // The class the native reachability plugin registers on the channel.
  static constexpr std::string_view PLUGIN_CLASS_NAME =
      "com.pianino.reachability.ReachabilityPlugin";

  AndroidBridge() : DebugLineBridge("Android") {}

 protected:
  void CallNative(std::string_view method, const ArgumentsBuilder& arguments) override;

 private:
  friend struct ReachabilityStateReset;
  static inline std::shared_ptr<engine::NativeClass> plugin_;
};

}  // namespace pianino::RilNetworkReachability
