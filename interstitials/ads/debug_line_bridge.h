#pragma once
// DebugLineBridge: the part every ad bridge shares. Each operation first makes its native call
// (only the channel bridge has a native side; the others answer false or an empty text) and
// then, in debug mode, writes "Call <platform>. " and its line through the manager's logger,
// whether the call was made or failed.

#include <string>
#include <string_view>

#include "engine/native/bridge_calls.h"
#include "interstitials/ads/i_native_bridge.h"

namespace pianino::RilManager {

class DebugLineBridge : public INativeBridge {
 public:
  bool DebugMode() const override { return calls_.debugMode(); }
  void SetDebugMode(bool debugMode) override { calls_.setDebugMode(debugMode); }

  void Activate(const std::string& objectName, const std::string& handlerMethodName) override;
  void SetInternalContent(const std::string& objectName,
                          const std::string& handlerMethodName) override;
  void PresentStandardBannerWithParameters(const std::string& bannerParameters) override;
  bool IsContentReadyForEventWithName(const std::string& eventName,
                                      const std::string& eventParameters) override;
  void DismissStandardBanner() override;
  bool IsRewardedVideoReadyToShow() override;
  void SetAdStatus(const std::string& activityValue) override;
  std::string GetAdStatus() override;
  void CloseInternalContent() override;

 protected:
  // "Android", "iOS", "macOS", "Mock"; only the channel bridge has a `plugin`.
  explicit DebugLineBridge(std::string_view platform, engine::NativePlugin* plugin = nullptr);

 private:
  engine::BridgeCalls calls_;
};

}  // namespace pianino::RilManager
