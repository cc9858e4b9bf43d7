#pragma once
// FakeConsentPlugin: a native consent plugin class registered on the channel for the life of a
// test. It records each static call, answers the address queries with `tosUrl` and
// `privacyUrl`, and sends messages through the handler the bridge gave it, from whatever thread
// calls Send.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "consent/android_bridge.h"
#include "consent/consent_native_methods.h"
#include "engine/native/native_channel.h"

namespace pianino::GDPRController::testing {

class FakeConsentPlugin {
 public:
  FakeConsentPlugin() {
    using M = ConsentNativeMethods;
    auto plugin =
        std::make_shared<engine::NativeClass>(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
    Define(*plugin, M::ACTIVATE, [this](const engine::NativeArguments& a) {
      delegate_ = std::get<std::shared_ptr<engine::NativeProxy>>(a.at(0));
      return engine::NativeResult{};
    });
    Define(*plugin, M::GET_TOS_URL,
           [this](const engine::NativeArguments&) { return engine::NativeResult{tosUrl}; });
    Define(*plugin, M::GET_PRIVACY_URL,
           [this](const engine::NativeArguments&) { return engine::NativeResult{privacyUrl}; });
    Define(*plugin, M::IS_POLICY_READY,
           [](const engine::NativeArguments&) { return engine::NativeResult{true}; });
    engine::NativeChannel::Register(std::move(plugin));
  }
  ~FakeConsentPlugin() {
    engine::NativeChannel::Unregister(std::string(AndroidBridge::PLUGIN_CLASS_NAME));
  }
  FakeConsentPlugin(const FakeConsentPlugin&) = delete;
  FakeConsentPlugin& operator=(const FakeConsentPlugin&) = delete;

  // Any thread, once the bridge is activated.
  void Send(const std::string& name, const std::string& data = "") const {
    std::shared_ptr<engine::NativeProxy> delegate;
    {
      std::lock_guard lock(mutex_);
      delegate = delegate_;
    }
    delegate->onMessage(name, data);
  }
  std::vector<std::string> Methods() const {
    std::lock_guard lock(mutex_);
    return methods_;
  }

  std::string tosUrl;
  std::string privacyUrl;

 private:
  template <typename Body>
  void Define(engine::NativeClass& plugin, std::string_view method, Body body) {
    plugin.Define(std::string(method), [this, method, body](const engine::NativeArguments& a) {
      std::lock_guard lock(mutex_);
      methods_.emplace_back(method);
      return body(a);
    });
  }

  mutable std::mutex mutex_;
  std::vector<std::string> methods_;
  std::shared_ptr<engine::NativeProxy> delegate_;
};

}  // namespace pianino::GDPRController::testing
