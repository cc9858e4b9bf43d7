#include "engine/net/internal/network_thread.h"

#include <algorithm>

#include "engine/core/main_thread.h"
#include "engine/net/internal/outcome_texts.h"
#include "engine/net/internal/transport.h"
#include "engine/net/redirect_limits.h"

namespace engine {

// Owns the easy handle and everything libcurl points to while it runs, so it must stay at one
// address until the handle is removed from the multi handle.
struct NetworkThread::Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string response;
  std::string reason;
  bool too_long = false;  // the answer passed the request's limit
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
  }
};

namespace {

// A server that sends no length, or lies about it, is stopped here rather than by the memory.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  auto& transfer = *static_cast<NetworkThread::Transfer*>(target);
  const std::size_t limit = transfer.request->maxResponseBytes();
  // With a limit of 100 and 90 bytes held, a chunk of 20 would make 110 and is refused whole; a
  // chunk of 10 still fits. A limit of 0 turns the check off.
  if (limit != 0 && transfer.response.size() + size * count > limit) {
    transfer.too_long = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  transfer.response.append(data, size * count);
  return size * count;
}

// Keeps the reason phrase of the last status line (the one after any redirects).
size_t ReadHeader(char* data, size_t size, size_t count, void* target) {
  // The data is not null-terminated, so its length is given. In "HTTP/1.1 404 Not Found" the
  // spaces at 8 and 12 leave "Not Found"; a line without a second space leaves an empty reason,
  // which also clears that of an earlier response.
  const std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    const std::size_t code_start = line.find(' ');
    const std::size_t reason_start =
        code_start == std::string::npos ? std::string::npos : line.find(' ', code_start + 1);
    std::string reason = reason_start == std::string::npos ? "" : line.substr(reason_start + 1);
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) reason.pop_back();
    *static_cast<std::string*>(target) = reason;
  }
  return size * count;
}

}  // namespace

NetworkThread& NetworkThread::Instance() {
  static NetworkThread instance;
  return instance;
}

NetworkThread::NetworkThread() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  // Started last, because Run uses multi_ at once.
  thread_ = std::thread([this] { Run(); });
}

NetworkThread::~NetworkThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Cuts the poll in Run short, so the join need not wait out its timeout.
  curl_multi_wakeup(multi_);
  thread_.join();
  // Only after the join, since running_ has no lock. Transfers still in flight are dropped without
  // a completion.
  running_.clear();
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

void NetworkThread::Submit(std::shared_ptr<WebRequest> request) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(request));
  }
  // A wakeup sent while the thread is not polling makes its next poll return at once, so the
  // request is not left waiting.
  curl_multi_wakeup(multi_);
}

void NetworkThread::Abort(const WebRequest* request) {
  {
    std::lock_guard lock(mutex_);
    // The pointer is only compared with those of running transfers, not dereferenced.
    aborts_.push_back(request);
  }
  curl_multi_wakeup(multi_);
}

void NetworkThread::Deliver(std::shared_ptr<WebRequest> request,
                            WebRequest::Completion completion) {
  // The posted closure shares ownership, so the request lives until Complete has run even if its
  // caller has let go of it.
  MainThread::Post([request = std::move(request), completion = std::move(completion)]() mutable {
    request->Complete(std::move(completion));
  });
}

void NetworkThread::StartPending() {
  std::vector<std::shared_ptr<WebRequest>> starting;
  std::vector<const WebRequest*> aborting;
  {
    std::lock_guard lock(mutex_);
    starting.swap(pending_);
    aborting.swap(aborts_);
  }
  for (auto& request : starting) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    CURL* easy = transfer->easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    LimitRedirects(easy, request->local_file_ ? "file" : "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request->timeout_seconds_));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (request->max_response_bytes_ != 0) {
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(request->max_response_bytes_));
    }
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->reason);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (request->method() == "POST") {
      // The request keeps its body alive until it completes; libcurl does not copy it.
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body().data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request->body().size()));
    }
    for (const auto& [name, value] : request->headers_) {
      transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_multi_add_handle(multi_, easy);
    running_.push_back(std::move(transfer));
  }
  for (const WebRequest* aborted : aborting) {
    auto it = std::find_if(running_.begin(), running_.end(),
                           [&](const auto& t) { return t->request.get() == aborted; });
    if (it == running_.end()) continue;
    curl_multi_remove_handle(multi_, (*it)->easy);
    Deliver((*it)->request, {WebRequest::Result::ConnectionError, 0, {}, "Request aborted"});
    running_.erase(it);
  }
}

void NetworkThread::FinishDone() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    WebRequest::Completion completion{WebRequest::Result::Success, 0, {}, {}};
    curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &completion.responseCode);
    if (transfer->too_long || message->data.result == CURLE_FILESIZE_EXCEEDED) {
      completion.result = WebRequest::Result::ConnectionError;
      completion.error = TooLongText(transfer->request->max_response_bytes_);
      transfer->response.clear();
    } else if (message->data.result != CURLE_OK) {
      completion.result = WebRequest::Result::ConnectionError;
      completion.error =
          transfer->error[0] ? transfer->error : curl_easy_strerror(message->data.result);
    } else if (completion.responseCode >= 400) {
      completion.result = WebRequest::Result::ProtocolError;
      completion.error = ProtocolErrorText(completion.responseCode, transfer->reason);
    }
    completion.text = std::move(transfer->response);
    curl_multi_remove_handle(multi_, message->easy_handle);
    Deliver(transfer->request, std::move(completion));
    std::erase_if(running_, [&](const auto& t) { return t.get() == transfer; });
  }
}

void NetworkThread::Run() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    StartPending();
    int active = 0;
    curl_multi_perform(multi_, &active);
    FinishDone();
    // Sleeps until a socket is ready, a wakeup comes or a second passes, whichever is first.
    curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
  }
}

void internal::SubmitRequest(std::shared_ptr<WebRequest> request) {
  NetworkThread::Instance().Submit(std::move(request));
}

void internal::AbortRequest(const WebRequest* request) {
  NetworkThread::Instance().Abort(request);
}

}  // namespace engine
