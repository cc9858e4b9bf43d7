#pragma once
// DebugLineBridge: the part every ad bridge shares. Each operation first makes its native call
// (only the channel bridge has a native side; the others answer false or an empty text) and
// then, in debug mode, writes "Call <platform>. " and its line through the manager's logger,
// whether the call was made or failed.

#include <functional>
#include <string>
#include <string_view>

#include "engine/native/native_channel.h"
#include "interstitials/ads/i_native_bridge.h"

namespace pianino::RilManager {

class DebugLineBridge : public INativeBridge {
 public:
  bool DebugMode() const override { return debugMode_; }
  void SetDebugMode(bool debugMode) override { debugMode_ = debugMode; }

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
  // "Android", "iOS", "macOS", "Mock".
  explicit DebugLineBridge(std::string_view platform) : platform_(platform) {}

  enum class Returns { Nothing, Bool, Text };
  // The arguments are built only by a bridge that makes the call, so that the others pay
  // nothing; a bridge without a native side answers nothing, which reads as false or empty.
  using ArgumentsBuilder = std::function<engine::NativeArguments()>;
  virtual engine::NativeResult CallNative(std::string_view /*method*/, Returns /*returns*/,
                                          const ArgumentsBuilder& /*arguments*/) {
    return {};
  }

 private:
  void WriteLine(const std::string& text) const;

  std::string_view platform_;
  bool debugMode_ = false;
};

}  // namespace pianino::RilManager
