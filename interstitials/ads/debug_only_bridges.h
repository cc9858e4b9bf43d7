#pragma once
// The ad bridges of the platforms whose native side is not reached through the channel: they
// make no call, answer false or an empty text and only write their debug lines. The iOS and
// macOS plugins would call OnMessage (a MonoPMessageDelegate, which also serves as the
// InternalContentDelegate) with their messages; nothing here hands it to them.

#include "interstitials/ads/debug_line_bridge.h"
#include "interstitials/ads/manager.h"
#include "startup/native_message_handlers.h"

namespace pianino::RilManager {

using InternalContentDelegate = MonoPMessageDelegate;

class iOSBridge : public DebugLineBridge {
 public:
  iOSBridge() : DebugLineBridge("iOS") {}
  static constexpr MonoPMessageDelegate OnMessage =
      &NativeMessageCallback<&Manager::onManagerHandler>::OnMessage;
};

class MacBridge : public DebugLineBridge {
 public:
  MacBridge() : DebugLineBridge("macOS") {}
  static constexpr MonoPMessageDelegate OnMessage =
      &NativeMessageCallback<&Manager::onManagerHandler>::OnMessage;
};

class MockBridge : public DebugLineBridge {
 public:
  MockBridge() : DebugLineBridge("Mock") {}
};

}  // namespace pianino::RilManager
