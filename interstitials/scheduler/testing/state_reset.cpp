// The scheduler's class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "interstitials/scheduler/interstitial_manager.h"
#include "interstitials/scheduler/mark.h"

namespace pianino {

struct SchedulerStateReset {
  static void Register() {
    // IsCycleInterstitial refers to the windows' own flag, which they reset.
    testing::KeepInitialValues(InterstitialManager::SOKey, InterstitialManager::CycleKey,
                               InterstitialManager::firstShowInterstitial,
                               InterstitialManager::isInitedObject, InterstitialManager::isInited,
                               InterstitialManager::currentInterstitialData_, Mark::markAction,
                               Mark::tempSource);
    testing::ResetBeforeEveryCase([] { InterstitialManager::onInit.Clear(); });
  }
};

namespace {
const bool registered = (SchedulerStateReset::Register(), true);
}  // namespace

}  // namespace pianino
