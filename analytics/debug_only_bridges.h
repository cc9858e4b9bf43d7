#pragma once
// The analytics bridges of the platforms whose native side is not reached through the channel:
// they make no call and only write their debug lines.

#include "analytics/debug_line_bridge.h"

namespace pianino::AnalyticsManager {

class iOSBridge : public DebugLineBridge {
 public:
  iOSBridge() : DebugLineBridge({"iOS", false, false}) {}
};

class MacBridge : public DebugLineBridge {
 public:
  MacBridge() : DebugLineBridge({"macOS", false, true}) {}
};

class MockBridge : public DebugLineBridge {
 public:
  MockBridge() : DebugLineBridge({"Mock", true, true}) {}
};

}  // namespace pianino::AnalyticsManager
