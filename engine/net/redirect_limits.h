#pragma once
// What every libcurl handle of the program follows: the protocols it may use, redirects to
// HTTP and HTTPS only, and at most kMaxRedirects of them, so that a server answering with a
// redirect loop costs a handful of requests rather than thousands.

#include <curl/curl.h>

namespace engine {

inline constexpr long kMaxRedirects = 5;

// `protocols` as for CURLOPT_PROTOCOLS_STR ("http,https", "file").
void LimitRedirects(CURL* easy, const char* protocols);

}  // namespace engine
