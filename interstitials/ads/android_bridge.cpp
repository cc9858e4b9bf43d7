/*
 * Opens the plugin class when needed and calls the method that fits the expected result. The
 * arguments are built inside the try and after the class is found, so a failure in either step is
 * logged and gives an empty result.
 */
#include "interstitials/ads/android_bridge.h"

#include "interstitials/ads/manager.h"

namespace pianino::RilManager {

engine::NativeResult AndroidBridge::CallNative(std::string_view method, Returns returns,
                                               const ArgumentsBuilder& arguments) {
  try {
    if (!plugin_) plugin_ = engine::NativeChannel::FindClass(std::string(PLUGIN_CLASS_NAME));
    const std::string name(method);
    switch (returns) {
      case Returns::Nothing:
        plugin_->CallStatic(name, arguments());
        return {};
      case Returns::Bool:
        return plugin_->CallStaticBool(name, arguments());
      case Returns::Text:
        return plugin_->CallStaticString(name, arguments());
    }
  } catch (const std::exception& failure) {
    Manager::rilLogger().LogException(failure);
  }
  return {};
}

}  // namespace pianino::RilManager
