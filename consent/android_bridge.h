#pragma once
// AndroidBridge: the consent bridge over the native plugin channel. The plugin class
// (playerActivityContext) is opened by the first call that needs it (normally Activate) and kept
// for the process; when it cannot be opened, the next call tries again. A failed call is logged
// once and answers false or an empty text. Main thread only.

#include <string_view>

#include "consent/debug_line_bridge.h"
#include "engine/native/native_plugin.h"

namespace pianino::GDPRController {

class AndroidBridge : public DebugLineBridge {
 public:
  // The class the native consent plugin registers on the channel.
  static constexpr std::string_view PLUGIN_CLASS_NAME = "com.pianino.consent.ConsentPlugin";

  AndroidBridge() : DebugLineBridge("Android", &playerActivityContext) {}

 private:
  friend struct ConsentStateReset;
  static engine::NativePlugin playerActivityContext;
};

}  // namespace pianino::GDPRController
