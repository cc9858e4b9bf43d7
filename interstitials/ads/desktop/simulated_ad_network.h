#pragma once
// SimulatedAdNetwork: the cooperative ad network behind DesktopAdsPlugin's simulation (see
// desktop_ads_plugin.h). Its own thread sends the messages at their times; what it draws is made
// on the main thread through the engine's hand-over.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/event.h"
#include "engine/native/native_channel.h"

namespace pianino::RilManager {

class SimulatedAdNetwork {
 public:
  SimulatedAdNetwork();
  ~SimulatedAdNetwork();  // stops the thread; messages not yet sent are dropped
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // The native methods, from the bridge (main thread).
  void SetDelegate(std::shared_ptr<engine::NativeProxy> delegate);
  void SetInternalContent(std::shared_ptr<engine::NativeProxy> internalContent);
  void PresentBanner(const std::string& parameters);
  void DismissBanner();

  // Main thread: an analytics event was logged; placements start their content.
  void OnPlacement(const std::string& eventName);
  // Main thread: the configuration is ready; starts asking for internal content.
  void StartInternalContent(double intervalSeconds);

 private:
  using Clock = std::chrono::steady_clock;
  enum class Receiver { Delegate, InternalContent };

  // Any thread: `job` runs on the network's thread `delaySeconds` from now.
  void Schedule(double delaySeconds, std::function<void()> job);
  void Send(Receiver receiver, std::string_view name, const std::string& data);
  void PlayVideo(const std::string& placement);
  void AskForInternalContent(double intervalSeconds);
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::function<void()>> jobs_;
  std::shared_ptr<engine::NativeProxy> delegate_;
  std::shared_ptr<engine::NativeProxy> internalContent_;
  bool stopping_ = false;
  engine::EventToken placements_ = 0;
  std::thread thread_;
};

}  // namespace pianino::RilManager
