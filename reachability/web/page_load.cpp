// A page checks an address through the browser (page_fetch.h), on the worker's thread.

#include "reachability/desktop/desktop_reachability_plugin.h"
#include "reachability/desktop/reachability_worker.h"
#include "reachability/web/page_fetch.h"

namespace pianino::RilNetworkReachability {

ReachabilityWorker::Outcome ReachabilityWorker::LoadPage(const std::string& url) const {
  const PageFetch fetched = FetchPage(url, DesktopReachabilityPlugin::kPageTimeoutSeconds);
  return {fetched.answered, fetched.reason};
}

}  // namespace pianino::RilNetworkReachability
