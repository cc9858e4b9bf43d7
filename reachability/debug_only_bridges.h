#pragma once
// The reachability bridges of the platforms whose native side is not reached through the
// channel: they make no call and only write their debug lines. The iOS and macOS plugins take a
// check without an address as a check of the empty address, and would call OnMessage with their
// messages; nothing here hands it to them.

#include <string>

#include "reachability/debug_line_bridge.h"
#include "reachability/internet.h"
#include "startup/native_message_handlers.h"

namespace pianino::RilNetworkReachability {

// The iOS and macOS bridges alike, but for the platform's name.
class AppleBridge : public DebugLineBridge {
 public:
  using DebugLineBridge::CheckInternetAccess;
  void CheckInternetAccess() override { CheckInternetAccess(std::string()); }
  static constexpr MonoPMessageDelegate OnMessage =
      &NativeMessageCallback<&Internet::onRilNetworkReachabilityHandler>::OnMessage;

 protected:
  using DebugLineBridge::DebugLineBridge;
};

class iOSBridge : public AppleBridge {
 public:
  iOSBridge() : AppleBridge("iOS") {}
};

class MacBridge : public AppleBridge {
 public:
  MacBridge() : AppleBridge("macOS") {}
};

class MockBridge : public DebugLineBridge {
 public:
  MockBridge() : DebugLineBridge("Mock") {}
};

}  // namespace pianino::RilNetworkReachability
