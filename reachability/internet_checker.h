#pragma once
// InternetChecker: whether the network can be used, from the platform's reachability state
// (IsInternetEnabled, Check) or by loading the connection-check page (CheckInternetConnection).
// A self-creating single component: Instance() finds or makes it, the first one survives scene
// switches and a later one destroys its own object. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/net/web_request.h"
#include "reachability/network_reachability.h"

namespace pianino::RilNetworkReachability {

class InternetChecker : public engine::Component {
 public:
  using Callback = std::function<void()>;

  std::string url;       // the page a check loads; the build's connection-check page by default
  int maxLoadTime = 10;  // seconds a check may take
  Callback OnSuccess = [] {};
  Callback OnFail = [] {};

  InternetChecker();

  // The platform's word, asked anew each time; no request is made.
  static bool IsInternetEnabled();
  // Where the platform's word comes from: the operating system's network state unless a test
  // puts another in. Null restores the operating system's.
  using ReachabilityQuery = NetworkReachability (*)();
  static void SetReachabilityQuery(ReachabilityQuery query);

  // Runs `Success` at once when IsInternetEnabled, else `Fail`; the one that ran is cleared.
  static void Check(Callback Success, Callback Fail);

  static InternetChecker& Instance();

  // Stops a check still running and loads `url` anew: OnSuccess when the page came with a body
  // and no error, else OnFail (an error, a status of 400 or above, an empty body).
  void CheckInternetConnection();
  void InternetAvailable();
  void InternetIsNotAvailable();

  void OnWake() override;

 private:
  engine::Routine Load();

  friend struct ReachabilityStateReset;
  static inline engine::Ref<InternetChecker> Instance_;
  engine::RoutineHandle running_;
  std::shared_ptr<engine::WebRequest> request_;
};

}  // namespace pianino::RilNetworkReachability
