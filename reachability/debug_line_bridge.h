#pragma once
// DebugLineBridge: the part every reachability bridge shares. Each operation first makes its
// native call (only the channel bridge has a native side) and then, in debug mode, writes
// "Call <platform>. " and its line through the plugin's logger, whether the call was made or
// failed.

#include <string>
#include <string_view>

#include "engine/native/bridge_calls.h"
#include "reachability/i_native_bridge.h"

namespace pianino::RilNetworkReachability {

class DebugLineBridge : public INativeBridge {
 public:
  bool DebugMode() const override { return calls_.debugMode(); }
  void SetDebugMode(bool debugMode) override { calls_.setDebugMode(debugMode); }

  void Activate(const std::string& objectName, const std::string& handlerMethodName) override;
  void CheckInternetAccess() override;
  void CheckInternetAccess(const std::string& url) override;
  void StartInternetChecking(const std::string& url, int timeInterval) override;
  void StopInternetChecking() override;

 protected:
  // "Android", "iOS", "macOS", "Mock"; only the channel bridge has a `plugin`.
  explicit DebugLineBridge(std::string_view platform, engine::NativePlugin* plugin = nullptr);

 private:
  engine::BridgeCalls calls_;
};

}  // namespace pianino::RilNetworkReachability
