#pragma once
// ResetPluginBridge: a plugin's bridge as a fresh process holds it, for the resets between test
// cases (testing/state_reset.h): the debug switch off, as the bridge is made, and no plugin class
// on the native channel, where a case may have registered a desktop one.

#include <string>

#include "engine/native/native_channel.h"

namespace pianino::testing {

// `Facade` makes the platform's bridge (nativeBridge()); `ChannelBridge` names the plugin class.
template <typename Facade, typename ChannelBridge>
void ResetPluginBridge() {
  Facade::nativeBridge().SetDebugMode(false);
  engine::NativeChannel::Unregister(std::string(ChannelBridge::PLUGIN_CLASS_NAME));
}

}  // namespace pianino::testing
