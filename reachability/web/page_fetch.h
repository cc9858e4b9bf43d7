#pragma once
// An address's check in a page: a synchronous request through the browser, made on the calling
// thread, which must not be the page's own (the reachability worker's is not). The answer is
// read as the desktop's check reads it: a status below 400 is an answer. A server of another
// origin must allow the page with CORS, or the check fails as a connection would. The browser
// takes no time-out for a synchronous request: an answer later than `timeoutSeconds` counts as
// none, but the thread waits for it (or for the browser's own limit).

#include <string>

namespace pianino::RilNetworkReachability {

struct PageFetch {
  bool answered;
  std::string reason;  // why not
};

PageFetch FetchPage(const std::string& url, int timeoutSeconds);

}  // namespace pianino::RilNetworkReachability
