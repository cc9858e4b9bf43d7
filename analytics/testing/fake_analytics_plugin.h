#pragma once
// FakeAnalyticsPlugin: a native analytics plugin class registered on the channel for the life of
// a test, with the player's activity it needs, that records each static call with its arguments.

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "analytics/analytics_native_methods.h"
#include "analytics/android_bridge.h"
#include "engine/native/engine_player.h"
#include "engine/native/native_channel.h"

namespace pianino::AnalyticsManager::testing {

// Each argument as text that shows its native type: "coins", int 3, float 1.99, {k=v, ...}.
inline std::vector<std::string> Describe(const engine::NativeArguments& arguments) {
  std::vector<std::string> described;
  for (const engine::NativeArgument& argument : arguments) {
    described.push_back(std::visit(
        [](const auto& value) -> std::string {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::string>) {
            return "\"" + value + "\"";
          } else if constexpr (std::is_same_v<T, int>) {
            return "int " + std::to_string(value);
          } else if constexpr (std::is_same_v<T, float>) {
            std::ostringstream text;
            text << "float " << value;
            return text.str();
          } else if constexpr (std::is_same_v<T, engine::NativeStringMap>) {
            std::string text = "{";
            for (const auto& [key, entry] : value) {
              text += (text.size() > 1 ? ", " : "") + key + "=" + entry;
            }
            return text + "}";
          } else {
            return "other";
          }
        },
        argument));
  }
  return described;
}

struct NativeCall {
  std::string method;
  engine::NativeArguments arguments;
};

class FakeAnalyticsPlugin {
 public:
  // `methods`: the methods the class defines; a call of any other throws, as on the device.
  explicit FakeAnalyticsPlugin(const std::vector<std::string_view>& methods = {
                                   AnalyticsNativeMethods::ALL.begin(),
                                   AnalyticsNativeMethods::ALL.end()}) {
    auto plugin =
        std::make_shared<engine::NativeClass>(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
    for (std::string_view method : methods) {
      plugin->Define(std::string(method),
                     [this, alive = alive_, method](const engine::NativeArguments& arguments) {
                       if (*alive) calls.push_back({std::string(method), arguments});
                       return engine::NativeResult{};
                     });
    }
    engine::NativeChannel::Register(std::move(plugin));
    engine::EnginePlayer::Register({"test activity"});
  }
  ~FakeAnalyticsPlugin() {
    *alive_ = false;
    engine::NativeChannel::Unregister(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
    engine::NativeChannel::Unregister(std::string(engine::EnginePlayer::CLASS_NAME));
  }
  FakeAnalyticsPlugin(const FakeAnalyticsPlugin&) = delete;
  FakeAnalyticsPlugin& operator=(const FakeAnalyticsPlugin&) = delete;

  std::vector<NativeCall> calls;

 private:
  // The bridge keeps the class it opened for the process; once this fake is gone, calls that
  // still reach that class are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pianino::AnalyticsManager::testing
