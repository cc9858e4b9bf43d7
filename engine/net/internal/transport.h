#pragma once
// The transport that carries every WebRequest: libcurl on a thread of its own in the desktop
// build (network_thread.*), the browser's fetch in the web build (web/fetch_transport.cpp).
// Either completes a request through MainThread, at the start of a frame.

#include <memory>

#include "engine/net/web_request.h"

namespace engine {

// Main thread.
void SubmitRequest(std::shared_ptr<WebRequest> request);
// Main thread. A request in flight completes as a connection error "Request aborted".
void AbortRequest(const WebRequest* request);

}  // namespace engine
