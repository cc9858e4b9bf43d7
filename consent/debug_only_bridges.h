#pragma once
// The consent bridges of the platforms whose native side is not reached through the channel:
// they make no call, answer false or an empty text (the mock its test texts) and only write their
// debug lines. The iOS and macOS plugins would call OnMessage with their messages; nothing here
// hands it to them.

#include <string_view>

#include "consent/consent_native_methods.h"
#include "consent/debug_line_bridge.h"
#include "consent/policy.h"
#include "startup/native_message_handlers.h"

namespace pianino::GDPRController {

class iOSBridge : public DebugLineBridge {
 public:
  iOSBridge() : DebugLineBridge("iOS") {}
  static constexpr MonoPMessageDelegate OnMessage =
      &NativeMessageCallback<&Policy::onPolicyHandler>::OnMessage;
};

class MacBridge : public DebugLineBridge {
 public:
  MacBridge() : DebugLineBridge("macOS") {}
  static constexpr MonoPMessageDelegate OnMessage =
      &NativeMessageCallback<&Policy::onPolicyHandler>::OnMessage;
};

class MockBridge : public DebugLineBridge {
 public:
  static constexpr std::string_view BASE_TEXT = "Basic Policy Test Text";
  static constexpr std::string_view REGISTER_TEXT = "Register Policy Test Text";

  MockBridge() : DebugLineBridge("Mock", nullptr, "Base policy is ready for display ") {}

 protected:
  std::string TextAnswer(std::string_view method) override {
    if (method == ConsentNativeMethods::GET_BASE_TEXT) return std::string(BASE_TEXT);
    if (method == ConsentNativeMethods::GET_REGISTER_TEXT) return std::string(REGISTER_TEXT);
    return {};
  }
};

}  // namespace pianino::GDPRController
