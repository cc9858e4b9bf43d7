// The web build's transport: every request through the browser (emscripten_fetch over
// XMLHttpRequest), with the desktop's outcomes. The browser tells a refused connection, a failed
// name look-up and a CORS refusal apart to nobody, so all three are one connection error that
// names them; a time-out is told by the time it took. Callbacks run on the page's thread, which
// is the main thread, and completions still wait for the next frame, as the desktop's do.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/net/internal/outcome_texts.h"
#include "engine/net/internal/transport.h"
#include "engine/net/web/file_path.h"

namespace engine {

namespace {

// emscripten_fetch_close does not stop the XMLHttpRequest behind it, which would then write into
// the freed fetch: stop it first.
EM_JS(void, StopRequest, (unsigned id), {
  const request = Fetch.xhrs[id - 1];
  if (request) request.abort();
});

struct Transfer {
  std::shared_ptr<WebRequest> request;
  double startedMs = 0;
  emscripten_fetch_t* fetch = nullptr;  // once emscripten_fetch has returned it
};

std::map<const WebRequest*, Transfer*>& Running() {
  static std::map<const WebRequest*, Transfer*> running;
  return running;
}

void Deliver(std::shared_ptr<WebRequest> request, WebRequest::Completion completion) {
  MainThread::Post([request = std::move(request), completion = std::move(completion)]() mutable {
    request->Complete(std::move(completion));
  });
}

// Delivers `completion` and lets the transfer go; an XMLHttpRequest still going is stopped.
void Finish(Transfer* transfer, emscripten_fetch_t* fetch, WebRequest::Completion completion) {
  Running().erase(transfer->request.get());
  Deliver(std::move(transfer->request), std::move(completion));
  delete transfer;
  // Closing an unfinished fetch calls its error callback at once: it finds no transfer.
  fetch->userData = nullptr;
  if (fetch->readyState != 4) StopRequest(fetch->id);
  emscripten_fetch_close(fetch);
}

std::string Body(const emscripten_fetch_t* fetch) {
  return fetch->data != nullptr
             ? std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes))
             : std::string();
}

// Scheme and host only: an address may carry a key in its query.
std::string Origin(const std::string& url) {
  const std::size_t host = url.find("://");
  return host == std::string::npos ? url : url.substr(0, url.find('/', host + 3));
}

void OnDone(emscripten_fetch_t* fetch) {
  auto* transfer = static_cast<Transfer*>(fetch->userData);
  if (transfer == nullptr) return;
  const WebRequest& request = *transfer->request;
  const long status = fetch->status;
  WebRequest::Completion completion{WebRequest::Result::Success, status, Body(fetch), {}};
  const std::size_t limit = request.maxResponseBytes();
  if (limit != 0 && completion.text.size() > limit) {
    completion = {WebRequest::Result::ConnectionError, status, {}, TooLongText(limit)};
  } else if (status >= 400) {
    completion.result = WebRequest::Result::ProtocolError;
    completion.error = ProtocolErrorText(status, fetch->statusText);
  } else if (status == 0) {
    const double tookMs = emscripten_get_now() - transfer->startedMs;
    const int timeoutMs = request.timeoutSeconds() * 1000;
    completion.result = WebRequest::Result::ConnectionError;
    completion.error =
        timeoutMs > 0 && tookMs >= timeoutMs - 50
            ? "Operation timed out after " + std::to_string(static_cast<long>(tookMs)) +
                  " milliseconds with 0 bytes received"
            : "Could not reach " + Origin(request.url()) +
                  ": no answer, or one without the CORS headers (Access-Control-Allow-Origin) "
                  "that this page needs";
  }
  Finish(transfer, fetch, std::move(completion));
}

// A server that sends no length, or lies about it, is stopped here rather than by the memory.
void OnProgress(emscripten_fetch_t* fetch) {
  auto* transfer = static_cast<Transfer*>(fetch->userData);
  if (transfer == nullptr) return;
  const std::size_t limit = transfer->request->maxResponseBytes();
  if (limit == 0 || (fetch->dataOffset <= limit && fetch->totalBytes <= limit)) return;
  Finish(transfer, fetch,
         {WebRequest::Result::ConnectionError, fetch->status, {}, TooLongText(limit)});
}

void ReadLocalFile(std::shared_ptr<WebRequest> request) {
  const std::optional<std::string> path = PathOfFileUrl(request->url());
  std::ifstream file(path.value_or(std::string()), std::ios::binary);
  if (!path || !file) {
    std::string error = "Couldn't open file " + path.value_or(request->url());
    Deliver(std::move(request), {WebRequest::Result::ConnectionError, 0, {}, std::move(error)});
    return;
  }
  std::ostringstream text;
  text << file.rdbuf();
  const std::size_t limit = request->maxResponseBytes();
  if (limit != 0 && text.str().size() > limit) {
    Deliver(std::move(request), {WebRequest::Result::ConnectionError, 0, {}, TooLongText(limit)});
    return;
  }
  Deliver(std::move(request), {WebRequest::Result::Success, 0, text.str(), {}});
}

}  // namespace

void internal::SubmitRequest(std::shared_ptr<WebRequest> request) {
  if (request->isLocalFile()) {
    ReadLocalFile(std::move(request));
    return;
  }
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strncpy(attributes.requestMethod, request->method().c_str(),
               sizeof attributes.requestMethod - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned>(request->timeoutSeconds()) * 1000u;
  attributes.onsuccess = OnDone;
  attributes.onerror = OnDone;
  attributes.onprogress = OnProgress;
  // Both are read before emscripten_fetch returns.
  std::vector<const char*> headers;
  for (const auto& [name, value] : request->headers()) {
    headers.push_back(name.c_str());
    headers.push_back(value.c_str());
  }
  headers.push_back(nullptr);
  attributes.requestHeaders = headers.data();
  if (request->method() == "POST") {
    attributes.requestData = request->body().data();
    attributes.requestDataSize = request->body().size();
  }
  auto* transfer = new Transfer{request, emscripten_get_now()};
  attributes.userData = transfer;
  Running()[request.get()] = transfer;
  // A request the browser refuses at once has finished by the time emscripten_fetch returns.
  emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request->url().c_str());
  if (const auto it = Running().find(request.get()); it != Running().end())
    it->second->fetch = fetch;
}

void internal::AbortRequest(const WebRequest* request) {
  const auto it = Running().find(request);
  if (it == Running().end()) return;
  Finish(it->second, it->second->fetch,
         {WebRequest::Result::ConnectionError, 0, {}, "Request aborted"});
}

}  // namespace engine
