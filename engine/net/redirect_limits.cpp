/*
 * Sets the protocols for the first address and for redirects separately, so "file" never extends
 * to a redirect's target.
 */
#include "engine/net/redirect_limits.h"

namespace engine {

void LimitRedirects(CURL* easy, const char* protocols) {
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
}

}  // namespace engine
