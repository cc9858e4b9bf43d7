#pragma once
// The receiving half of the native plugin channel, the same for every plugin that hears back from
// its native side (ads now; reachability and consent share it):
// - JavaMessageHandler, the proxy handed to the Android plugin class, whose onMessage passes both
//   texts unchanged to the plugin's static handler;
// - MonoPMessageDelegate, the callback type the iOS and macOS plugins call, and
//   NativeMessageCallback<handler>::OnMessage, the static function a bridge hands them.
// Both run the handler on whatever thread the native side calls from; a handler whose
// subscribers need the main thread moves the message there itself.

#include <string>

#include "engine/native/native_channel.h"

namespace pianino {

using NativeMessageHandler = void (*)(const std::string& messageName,
                                      const std::string& messageData);

class JavaMessageHandler : public engine::NativeProxy {
 public:
  explicit JavaMessageHandler(NativeMessageHandler handler) : handler_(handler) {}

  void onMessage(const std::string& messageName, const std::string& messageData) override {
    handler_(messageName, messageData);
  }

 private:
  NativeMessageHandler handler_;
};

using MonoPMessageDelegate = void (*)(const char* messageName, const char* messageData);

template <NativeMessageHandler handler>
struct NativeMessageCallback {
  // Matches MonoPMessageDelegate. A null text from the native side arrives as an empty one.
  static void OnMessage(const char* messageName, const char* messageData) {
    handler(messageName != nullptr ? messageName : "", messageData != nullptr ? messageData : "");
  }
};

}  // namespace pianino
