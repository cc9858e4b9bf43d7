/*
 * Defines the one plugin channel every AndroidBridge shares, reporting its failures to Policy's
 * logger.
 */
#include "consent/android_bridge.h"

#include "consent/policy.h"

namespace pianino::GDPRController {

// Constant-initialized, so usable from other static initializers; the logger is fetched only when
// the handler runs.
constinit engine::NativePlugin AndroidBridge::playerActivityContext{
    PLUGIN_CLASS_NAME,
    [](const std::exception& failure) { Policy::rilLogger().LogException(failure); }};

}  // namespace pianino::GDPRController
