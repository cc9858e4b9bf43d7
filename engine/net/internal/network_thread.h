#pragma once
// The network thread: one libcurl multi handle serving every WebRequest. Requests are handed
// over from the main thread; finished ones wait in a queue until the main thread collects them at
// the start of the next frame (the engine's input phase).

#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/event.h"
#include "engine/net/web_request.h"

namespace engine {

class NetworkThread {
 public:
  static NetworkThread& Instance();
  ~NetworkThread();

  // Main thread.
  void Submit(std::shared_ptr<WebRequest> request);
  void Abort(const WebRequest* request);
  // Main thread: completes the requests that finished since the last call.
  void DeliverCompleted();

 private:
  struct Transfer;
  NetworkThread();
  void Run();
  void StartPending();
  void FinishDone();

  CURLM* multi_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<WebRequest>> pending_;
  std::vector<const WebRequest*> aborts_;
  std::vector<std::pair<std::shared_ptr<WebRequest>, WebRequest::Completion>> completed_;
  std::vector<std::unique_ptr<Transfer>> running_;  // network thread only
  bool stopping_ = false;
  std::thread thread_;

  // The engine whose frames collect completions, by its serial number.
  std::uint64_t delivering_for_ = 0;
};

}  // namespace engine
