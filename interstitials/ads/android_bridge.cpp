/*
 * Defines the one plugin channel that all AndroidBridge objects share, with its failures logged by
 * the manager.
 */
#include "interstitials/ads/android_bridge.h"

#include "interstitials/ads/manager.h"

namespace pianino::RilManager {

constinit engine::NativePlugin AndroidBridge::plugin_{
    PLUGIN_CLASS_NAME,
    [](const std::exception& failure) { Manager::rilLogger().LogException(failure); }};

}  // namespace pianino::RilManager
