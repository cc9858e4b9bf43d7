#pragma once
// FakeReachabilityPlugin: a native reachability plugin class registered on the channel for the
// life of a test. It records each static call with its arguments and sends messages through the
// proxy the bridge gave it, from whatever thread calls Send.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/native/native_channel.h"
#include "reachability/android_bridge.h"
#include "reachability/reachability_native_methods.h"

namespace pianino::RilNetworkReachability::testing {

struct NativeCall {
  std::string method;
  engine::NativeArguments arguments;
};

class FakeReachabilityPlugin {
 public:
  FakeReachabilityPlugin() {
    using M = ReachabilityNativeMethods;
    auto plugin =
        std::make_shared<engine::NativeClass>(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
    for (std::string_view method : {M::ACTIVATE, M::CHECK_INTERNET_ACCESS,
                                    M::START_INTERNET_CHECKING, M::STOP_INTERNET_CHECKING}) {
      plugin->Define(std::string(method), [this, method](const engine::NativeArguments& a) {
        std::lock_guard lock(mutex_);
        if (method == M::ACTIVATE)
          delegate_ = std::get<std::shared_ptr<engine::NativeProxy>>(a.at(0));
        calls_.push_back({std::string(method), a});
        return engine::NativeResult{};
      });
    }
    engine::NativeChannel::Register(std::move(plugin));
  }
  ~FakeReachabilityPlugin() {
    engine::NativeChannel::Unregister(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
  }
  FakeReachabilityPlugin(const FakeReachabilityPlugin&) = delete;
  FakeReachabilityPlugin& operator=(const FakeReachabilityPlugin&) = delete;

  // Any thread, once the bridge is activated.
  void Send(const std::string& name, const std::string& data = "") const {
    std::shared_ptr<engine::NativeProxy> delegate;
    {
      std::lock_guard lock(mutex_);
      delegate = delegate_;
    }
    delegate->onMessage(name, data);
  }
  std::vector<NativeCall> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<NativeCall> calls_;
  std::shared_ptr<engine::NativeProxy> delegate_;
};

}  // namespace pianino::RilNetworkReachability::testing
