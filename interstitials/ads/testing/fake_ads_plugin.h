/*
 * Builds the plugin class in the constructor, passing each method body through Define so that a
 * call is recorded before its body runs. The bridge's delegate call stores the proxy that Send
 * uses later, so activation must come before the first Send. The mutex covers the call record
 * alone; the readiness flags and the proxies are plain members.
 */
#pragma once
// FakeAdsPlugin: a native advertising plugin class registered on the channel for the life of a
// test, with the player's activity it is handed. It records each static call with its arguments,
// answers the two readiness questions with `contentReady` and `rewardedVideoReady`, and sends
// messages through the proxies the bridge gave it, from whatever thread calls Send.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/native/engine_player.h"
#include "engine/native/native_channel.h"
#include "interstitials/ads/ad_native_methods.h"
#include "interstitials/ads/android_bridge.h"

namespace pianino::RilManager::testing {

// The arguments are a copy, so a test can inspect them after the call has returned.
struct NativeCall {
  std::string method;
  engine::NativeArguments arguments;
};

class FakeAdsPlugin {
 public:
  static constexpr const char* kActivity = "test activity";

  FakeAdsPlugin() {
    using M = AdNativeMethods;
    auto plugin =
        std::make_shared<engine::NativeClass>(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
    Define(*plugin, M::SET_DELEGATE_HANDLER, [this](const engine::NativeArguments& a) {
      // std::get throws if the argument holds another type, so a bridge that passes something
      // other than a proxy fails here.
      delegate = std::get<std::shared_ptr<engine::NativeProxy>>(a.at(0));
      return engine::NativeResult{};
    });
    Define(*plugin, M::SET_INTERNAL_CONTENT, [this](const engine::NativeArguments& a) {
      internalContent = std::get<std::shared_ptr<engine::NativeProxy>>(a.at(0));
      return engine::NativeResult{};
    });
    // These have no answer to give; the record made by Define is all a test needs from them.
    for (std::string_view method : {M::PRESENT_STANDARD_BANNER, M::DISMISS_STANDARD_BANNER,
                                    M::SET_AD_STATUS, M::CLOSE_INTERNAL_CONTENT}) {
      Define(*plugin, method,
             [](const engine::NativeArguments&) { return engine::NativeResult{}; });
    }
    // The flag is read through `this` on each call, so a test can change the answer after
    // construction.
    Define(*plugin, M::IS_CONTENT_READY,
           [this](const engine::NativeArguments&) { return engine::NativeResult{contentReady}; });
    Define(*plugin, M::IS_REWARDED_VIDEO_READY, [this](const engine::NativeArguments&) {
      return engine::NativeResult{rewardedVideoReady};
    });
    Define(*plugin, M::GET_AD_STATUS,
           [](const engine::NativeArguments&) { return engine::NativeResult{"status"}; });
    engine::NativeChannel::Register(std::move(plugin));
    engine::EnginePlayer::Register({kActivity});
  }
  ~FakeAdsPlugin() {
    // The registered methods capture `this`, so the class has to leave the channel before this
    // object is gone.
    engine::NativeChannel::Unregister(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
    engine::NativeChannel::Unregister(std::string(engine::EnginePlayer::CLASS_NAME));
  }
  // A copy would unregister the classes in its own destructor while the first object still relied
  // on them.
  FakeAdsPlugin(const FakeAdsPlugin&) = delete;
  FakeAdsPlugin& operator=(const FakeAdsPlugin&) = delete;

  // Any thread, once the bridge is activated.
  void Send(const std::string& name, const std::string& data = "") const {
    delegate->onMessage(name, data);
  }
  std::vector<std::string> Methods() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> methods;
    for (const NativeCall& call : calls_) methods.push_back(call.method);
    return methods;
  }
  std::vector<NativeCall> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  bool contentReady = false;
  bool rewardedVideoReady = false;
  std::shared_ptr<engine::NativeProxy> delegate;
  std::shared_ptr<engine::NativeProxy> internalContent;

 private:
  template <typename Body>
  void Define(engine::NativeClass& plugin, std::string_view method, Body body) {
    // `method` is captured as a view, so the text behind it must outlive the registered class.
    plugin.Define(std::string(method), [this, method, body](const engine::NativeArguments& a) {
      {
        // The inner scope releases the lock before the body runs, so a body may read the record
        // without deadlocking on this non-recursive mutex.
        std::lock_guard lock(mutex_);
        calls_.push_back({std::string(method), a});
      }
      return body(a);
    });
  }

  mutable std::mutex mutex_;
  std::vector<NativeCall> calls_;
};

}  // namespace pianino::RilManager::testing
