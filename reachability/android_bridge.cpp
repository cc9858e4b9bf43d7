/*
 * Opens the plugin class before building the arguments, all inside one try, so a standard
 * exception from any step is logged and not passed on.
 */
#include "reachability/android_bridge.h"

#include "reachability/internet.h"

namespace pianino::RilNetworkReachability {

void AndroidBridge::CallNative(std::string_view method, const ArgumentsBuilder& arguments) {
  try {
    if (!plugin_) plugin_ = engine::NativeChannel::FindClass(std::string(PLUGIN_CLASS_NAME));
    plugin_->CallStatic(std::string(method), arguments());
  } catch (const std::exception& failure) {
    Internet::rilLogger().LogException(failure);
  }
}

}  // namespace pianino::RilNetworkReachability
