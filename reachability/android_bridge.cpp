/*
 * Defines the one plugin channel of the process, constant-initialized so that no start-up order
 * matters.
 */
#include "reachability/android_bridge.h"

#include "reachability/internet.h"

namespace pianino::RilNetworkReachability {

constinit engine::NativePlugin AndroidBridge::plugin_{
    PLUGIN_CLASS_NAME,
    [](const std::exception& failure) { Internet::rilLogger().LogException(failure); }};

}  // namespace pianino::RilNetworkReachability
