#pragma once
// DebugLineBridge: the part every reachability bridge shares. Each operation first makes its
// native call (only the channel bridge has a native side) and then, in debug mode, writes
// "Call <platform>. " and its line through the plugin's logger, whether the call was made or
// failed.

#include <functional>
#include <string>
#include <string_view>

#include "engine/native/native_channel.h"
#include "reachability/i_native_bridge.h"

namespace pianino::RilNetworkReachability {

class DebugLineBridge : public INativeBridge {
 public:
  bool DebugMode() const override { return debugMode_; }
  void SetDebugMode(bool debugMode) override { debugMode_ = debugMode; }

  void Activate(const std::string& objectName, const std::string& handlerMethodName) override;
  void CheckInternetAccess() override;
  void CheckInternetAccess(const std::string& url) override;
  void StartInternetChecking(const std::string& url, int timeInterval) override;
  void StopInternetChecking() override;

 protected:
  // "Android", "iOS", "macOS", "Mock".
  explicit DebugLineBridge(std::string_view platform) : platform_(platform) {}

  // The arguments are built only by a bridge that makes the call.
  using ArgumentsBuilder = std::function<engine::NativeArguments()>;
  virtual void CallNative(std::string_view /*method*/, const ArgumentsBuilder& /*arguments*/) {}

 private:
  void WriteLine(const std::string& text) const;

  std::string_view platform_;
  bool debugMode_ = false;
};

}  // namespace pianino::RilNetworkReachability
