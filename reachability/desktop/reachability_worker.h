#pragma once
// ReachabilityWorker: the thread behind DesktopReachabilityPlugin (see its header). The native
// methods hand it work from the main thread; it checks and sends the messages on its own.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/native/native_channel.h"

namespace pianino::RilNetworkReachability {

class ReachabilityWorker {
 public:
  ReachabilityWorker();
  ~ReachabilityWorker();  // stops the thread, cutting a page load short
  ReachabilityWorker(const ReachabilityWorker&) = delete;
  ReachabilityWorker& operator=(const ReachabilityWorker&) = delete;

  // Any thread.
  void SetDelegate(std::shared_ptr<engine::NativeProxy> delegate);
  // No address: the operating system's network state.
  void CheckNow(std::optional<std::string> url);
  void StartPeriodic(std::string url, int intervalSeconds);
  void StopPeriodic();

 private:
  using Clock = std::chrono::steady_clock;
  struct Periodic {
    std::string url;
    std::chrono::seconds interval;
    Clock::time_point due;
  };
  struct Outcome {
    bool connected;
    std::string reason;  // why not
  };

  void Run();
  Outcome Check(const std::optional<std::string>& url) const;
  Outcome LoadPage(const std::string& url) const;
  void Report(const Outcome& outcome);
  void Send(std::string_view name, const std::string& data);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::optional<std::string>> checks_;
  std::optional<Periodic> periodic_;
  std::shared_ptr<engine::NativeProxy> delegate_;
  std::optional<bool> lastConnected_;  // the worker's thread only
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace pianino::RilNetworkReachability
