// Consent's class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "consent/android_bridge.h"
#include "consent/native_bridge.h"
#include "consent/policy.h"
#include "engine/base/testing/reseed.h"
#include "startup/testing/plugin_bridge_reset.h"

namespace pianino::GDPRController {

// Register hands the reset code the listed fields, to be put back to their initial values, and a
// callback for the state that needs its own treatment before each case.
struct ConsentStateReset {
  static void Register() {
    testing::KeepInitialValues(Policy::Instance_, Policy::currentObjectName_, Policy::privacy_url_,
                               Policy::eula_url_, Policy::tos_url_, Policy::jsonString_,
                               AndroidBridge::playerActivityContext);
    testing::ResetBeforeEveryCase([] {
      Policy::DebugMode_ = false;
      // The events take two loops because their types differ: those without an argument and those
      // carrying a string cannot share one pointer list.
      for (engine::SeededEvent<>* event : {&Policy::Ready, &Policy::Shown}) {
        engine::testing::Reseed(*event);
      }
      for (engine::SeededEvent<const std::string&>* event :
           {&Policy::Error, &Policy::Accepted, &Policy::Revoked}) {
        engine::testing::Reseed(*event);
      }
      testing::ResetPluginBridge<NativeBridge, AndroidBridge>();
    });
  }
};

namespace {
// The comma expression runs Register during static initialisation, so no test has to call it.
const bool registered = (ConsentStateReset::Register(), true);
}  // namespace

}  // namespace pianino::GDPRController
