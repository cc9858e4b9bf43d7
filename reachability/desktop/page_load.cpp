// The worker's check of an address, through libcurl on the worker's thread.

#include <curl/curl.h>

#include "engine/net/redirect_limits.h"
#include "reachability/desktop/desktop_reachability_plugin.h"
#include "reachability/desktop/reachability_worker.h"

namespace pianino::RilNetworkReachability {

namespace {

// A final status of 399 still counts as connected, 400 does not.
constexpr long kFirstErrorStatus = 400;

// libcurl takes any count other than the full size as a write error, so the discarded body is
// reported as consumed.
size_t KeepNothing(char*, size_t size, size_t count, void*) {
  return size * count;
}

// Non-zero ends the transfer: the worker is being stopped.
int StopWhenAsked(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

// Blocks the calling thread until the page is loaded, fails, times out or the worker is stopped.
ReachabilityWorker::Outcome ReachabilityWorker::LoadPage(const std::string& url) const {
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return {false, "The request could not be made"};
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for timeouts, which is needed off the main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  engine::LimitRedirects(curl, "http,https");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long{DesktopReachabilityPlugin::kPageTimeoutSeconds});
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepNothing);
  // libcurl calls the progress function only when this is zero; without it a stop would have to
  // wait for the transfer to end.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &StopWhenAsked);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stopping_));
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // libcurl may leave the error buffer empty, and then the code's general text serves as the
  // reason.
  if (code != CURLE_OK) return {false, error[0] != '\0' ? error : curl_easy_strerror(code)};
  if (status >= kFirstErrorStatus) return {false, "HTTP status " + std::to_string(status)};
  return {true, ""};
}

}  // namespace pianino::RilNetworkReachability
