#include "reachability/web/page_fetch.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

namespace pianino::RilNetworkReachability {

namespace {

constexpr int kFirstErrorStatus = 400;

}  // namespace

PageFetch FetchPage(const std::string& url, int timeoutSeconds) {
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
  const double started = emscripten_get_now();
  emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
  if (fetch == nullptr) return {false, "The request could not be made"};
  const int status = fetch->status;
  const double tookMs = emscripten_get_now() - started;
  emscripten_fetch_close(fetch);
  // A synchronous request takes no time-out of its own: one that came too late counts as none.
  if (tookMs > timeoutSeconds * 1000.0) {
    return {false, "No answer within " + std::to_string(timeoutSeconds) + " s"};
  }
  if (status >= kFirstErrorStatus) return {false, "HTTP status " + std::to_string(status)};
  if (status > 0) return {true, ""};
  return {false, "No answer (offline, or the server does not allow this page with CORS)"};
}

}  // namespace pianino::RilNetworkReachability
