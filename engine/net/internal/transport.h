#pragma once
// How a sent WebRequest reaches the network: libcurl's network thread on the desktop
// (network_thread.cpp), the browser in a page (web/). Main thread only; a request completes
// later, on the main thread, through WebRequest::Complete.

#include <memory>

#include "engine/net/web_request.h"

namespace engine::internal {

void SubmitRequest(std::shared_ptr<WebRequest> request);
void AbortRequest(const WebRequest* request);

}  // namespace engine::internal
