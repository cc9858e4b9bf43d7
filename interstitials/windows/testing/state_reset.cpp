// The interstitial windows' class-wide state as a fresh process holds it
// (testing/state_reset.h).
#include "testing/state_reset.h"
#include "interstitials/windows/block_manager.h"
#include "interstitials/windows/cycle_interstitial.h"
#include "interstitials/windows/interstitial_button.h"
#include "interstitials/windows/interstitial_container.h"

namespace pianino {

// A struct because InterstitialContainer names it as a friend, which opens the private Instance_
// to it.
struct WindowsStateReset {
  static void Register() {
    testing::KeepInitialValues(InterstitialContainer::Instance_, InterstitialButton::isFirstOffer,
                               CycleInterstitial::IsCycleInterstitial);
    // Handlers left by one case would otherwise still be called in the next.
    testing::ResetBeforeEveryCase([] {
      BlockManager::OnActivateBlock.Clear();
      BlockManager::OnCallBlockOnDuration.Clear();
    });
  }
};

namespace {
// The comma expression runs Register during static initialization; the value itself is always
// true.
const bool registered = (WindowsStateReset::Register(), true);
}  // namespace

}  // namespace pianino
