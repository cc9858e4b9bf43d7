#pragma once
// PlatformBridge: the one bridge of a plugin for the platform this build runs on, made on first
// use. iOS and macOS have bridges of their own; Android and the Linux desktop reach the plugin
// class over the native channel. Main thread only.

#include <memory>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace pianino {

template <typename Interface, typename ChannelBridge, typename IosBridge, typename MacosBridge>
Interface& PlatformBridge() {
  static const std::unique_ptr<Interface> bridge = []() -> std::unique_ptr<Interface> {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    return std::make_unique<IosBridge>();
#elif defined(__APPLE__)
    return std::make_unique<MacosBridge>();
#else
    return std::make_unique<ChannelBridge>();
#endif
  }();
  return *bridge;
}

}  // namespace pianino
