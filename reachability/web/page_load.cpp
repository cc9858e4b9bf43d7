// A page has no libcurl: until its requests go through the browser, an address check stands on
// the browser's online state alone, which the log says once.

#include <mutex>

#include "engine/platform/log.h"
#include "reachability/desktop/os_network_state.h"
#include "reachability/desktop/reachability_worker.h"

namespace pianino::RilNetworkReachability {

ReachabilityWorker::Outcome ReachabilityWorker::LoadPage(const std::string& url) const {
  static std::once_flag logged;
  std::call_once(logged, [&] {
    engine::Log::Warning("this page cannot load " + url +
                         " yet: its reachability is the browser's online state");
  });
  if (OsNetworkReachability() != NetworkReachability::NotReachable) return {true, ""};
  return {false, "The browser is offline"};
}

}  // namespace pianino::RilNetworkReachability
