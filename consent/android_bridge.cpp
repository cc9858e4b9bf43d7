/*
 * Runs each consent call as a static method on the plugin class and turns a thrown std::exception
 * into a log entry and a default result.
 */
#include "consent/android_bridge.h"

#include "consent/policy.h"

namespace pianino::GDPRController {

engine::NativeResult AndroidBridge::CallNative(std::string_view method, Returns returns,
                                               const ArgumentsBuilder& arguments) {
  // Lookup, argument building and call share one try. A lookup that throws leaves
  // playerActivityContext unassigned, which is what lets the next call retry.
  try {
    if (!playerActivityContext) {
      playerActivityContext = engine::NativeChannel::FindClass(std::string(PLUGIN_CLASS_NAME));
    }
    const std::string name(method);
    switch (returns) {
      case Returns::Nothing:
        playerActivityContext->CallStatic(name, arguments());
        return {};
      case Returns::Bool:
        return playerActivityContext->CallStaticBool(name, arguments());
      case Returns::Text:
        return playerActivityContext->CallStaticString(name, arguments());
    }
  } catch (const std::exception& failure) {
    Policy::rilLogger().LogException(failure);
  }
  return {};
}

}  // namespace pianino::GDPRController
