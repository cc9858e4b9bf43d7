#pragma once
// INativeBridge: what the reachability plugin asks of the native reachability plugin, one
// implementation per platform. The native side answers through messages to
// Internet::onRilNetworkReachabilityHandler. Main thread only.

#include <string>

namespace pianino::RilNetworkReachability {

class INativeBridge {
 public:
  virtual ~INativeBridge() = default;

  // Whether every operation writes its debug line.
  virtual bool DebugMode() const = 0;
  virtual void SetDebugMode(bool debugMode) = 0;

  // The names are only logged: messages always go to Internet::onRilNetworkReachabilityHandler.
  virtual void Activate(const std::string& objectName, const std::string& handlerMethodName) = 0;
  virtual void CheckInternetAccess() = 0;
  virtual void CheckInternetAccess(const std::string& url) = 0;
  // `timeInterval` in seconds between checks.
  virtual void StartInternetChecking(const std::string& url, int timeInterval) = 0;
  virtual void StopInternetChecking() = 0;
};

}  // namespace pianino::RilNetworkReachability
