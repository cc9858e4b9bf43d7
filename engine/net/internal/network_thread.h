#pragma once
// The network thread: one libcurl multi handle serving every WebRequest. Requests are handed
// over from the main thread; finished ones are handed back through MainThread, so they complete at
// the start of the next frame.

#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/web_request.h"

namespace engine {

class NetworkThread {
 public:
  static NetworkThread& Instance();
  ~NetworkThread();

  // Main thread.
  void Submit(std::shared_ptr<WebRequest> request);
  void Abort(const WebRequest* request);

  // One request in flight; network thread only.
  struct Transfer;

 private:
  NetworkThread();
  void Run();
  void StartPending();
  void FinishDone();
  // Network thread: `request` completes on the main thread.
  static void Deliver(std::shared_ptr<WebRequest> request, WebRequest::Completion completion);

  CURLM* multi_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<WebRequest>> pending_;
  std::vector<const WebRequest*> aborts_;
  std::vector<std::unique_ptr<Transfer>> running_;  // network thread only
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
