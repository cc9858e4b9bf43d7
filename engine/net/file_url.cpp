#include "engine/net/file_url.h"

#include <curl/curl.h>

#include <memory>

#include "engine/platform/log.h"

namespace engine {

std::string FileUrl(const std::filesystem::path& absolutePath) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  char* made = nullptr;
  // Setting the path with CURLU_URLENCODE encodes everything but its slashes.
  CURLUcode failed = url ? CURLUE_OK : CURLUE_OUT_OF_MEMORY;
  if (!failed) failed = curl_url_set(url.get(), CURLUPART_SCHEME, "file", 0);
  if (!failed) {
    failed = curl_url_set(url.get(), CURLUPART_PATH, absolutePath.c_str(), CURLU_URLENCODE);
  }
  if (!failed) failed = curl_url_get(url.get(), CURLUPART_URL, &made, 0);
  if (failed) {
    Log::Error("cannot make a file address of " + absolutePath.string() + ": " +
               curl_url_strerror(failed));
    return {};
  }
  std::string address(made);
  curl_free(made);
  return address;
}

}  // namespace engine
