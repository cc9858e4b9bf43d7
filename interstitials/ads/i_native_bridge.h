#pragma once
// INativeBridge: what the ad manager asks of the native advertising plugin, one implementation
// per platform. The plugin answers through messages to Manager::onManagerHandler. Main thread
// only.

#include <string>

namespace pianino::RilManager {

class INativeBridge {
 public:
  virtual ~INativeBridge() = default;

  // Whether every operation writes its debug line.
  virtual bool DebugMode() const = 0;
  virtual void SetDebugMode(bool debugMode) = 0;

  // The names are only logged: messages always go to Manager::onManagerHandler.
  virtual void Activate(const std::string& objectName, const std::string& handlerMethodName) = 0;
  virtual void SetInternalContent(const std::string& objectName,
                                  const std::string& handlerMethodName) = 0;
  virtual void PresentStandardBannerWithParameters(const std::string& bannerParameters) = 0;
  virtual bool IsContentReadyForEventWithName(const std::string& eventName,
                                              const std::string& eventParameters) = 0;
  virtual void DismissStandardBanner() = 0;
  virtual bool IsRewardedVideoReadyToShow() = 0;
  virtual void SetAdStatus(const std::string& activityValue) = 0;
  virtual std::string GetAdStatus() = 0;
  virtual void CloseInternalContent() = 0;
};

}  // namespace pianino::RilManager
