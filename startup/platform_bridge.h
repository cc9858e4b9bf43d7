#pragma once
// PlatformBridge: the one bridge of a plugin for the platform this build runs on, made on first
// use. iOS and macOS have bridges of their own; Android and the Linux desktop reach the plugin
// class over the native channel. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "services/ril_logger.h"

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

// What every facade's SetDebugMode does: sets the bridge's switch, then always says so through
// the plugin's logger, `text` followed by "True" or "False" and "</color>".
template <typename Bridge>
void SetBridgeDebugMode(Bridge& bridge, bool debugMode, const RilLogger& logger,
                        std::string_view text) {
  bridge.SetDebugMode(debugMode);
  logger.Log(std::string(text) + (debugMode ? "True" : "False") + "</color>");
}

}  // namespace pianino
