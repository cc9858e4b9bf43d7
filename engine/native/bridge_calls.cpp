#include "engine/native/bridge_calls.h"

#include <utility>
#include <variant>

namespace engine {

NativeResult BridgeCalls::Call(std::string_view method, NativeReturns returns,
                               const NativeArgumentsBuilder& arguments) {
  return plugin_ != nullptr ? plugin_->Call(method, returns, arguments) : NativeResult{};
}

void BridgeCalls::Command(std::string_view method, const NativeArgumentsBuilder& arguments) {
  Call(method, NativeReturns::Nothing, arguments);
}

bool BridgeCalls::Flag(std::string_view method, const NativeArgumentsBuilder& arguments) {
  const NativeResult result = Call(method, NativeReturns::Bool, arguments);
  const bool* flag = std::get_if<bool>(&result);
  return flag != nullptr && *flag;
}

std::string BridgeCalls::Text(std::string_view method, const NativeArgumentsBuilder& arguments) {
  NativeResult result = Call(method, NativeReturns::Text, arguments);
  std::string* text = std::get_if<std::string>(&result);
  return text != nullptr ? std::move(*text) : std::string();
}

void BridgeCalls::WriteLine(const std::string& text, LineLog log) const {
  if (debugMode_) log("Call " + std::string(platform_) + ". " + text);
}

}  // namespace engine
