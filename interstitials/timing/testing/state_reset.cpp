// The interstitials' timing as a fresh process holds it (testing/state_reset.h): no subscribers,
// the cooldown run out.
#include "testing/state_reset.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/timing/timer_manager.h"

namespace {

using pianino::InterstitialEventManager;

const bool kept = pianino::testing::KeepInitialValues(
    pianino::InterstitialTimerManager::currentInterstitialCoolDown());
const bool cleared = pianino::testing::ResetBeforeEveryCase([] {
  InterstitialEventManager::onShowInterstitial.Clear();
  InterstitialEventManager::onTestShowInterstitial.Clear();
  InterstitialEventManager::onResetCycle.Clear();
  InterstitialEventManager::onActivateInterstitialWindow.Clear();
});

}  // namespace
