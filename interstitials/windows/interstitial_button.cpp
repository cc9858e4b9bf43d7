/*
 * Turns clicks into window requests and cycle resets. Closing under the native timer first
 * consults two process-wide flags, and their branches are arranged so that one click sends at most
 * one CloseInternalContent.
 */
#include "interstitials/windows/interstitial_button.h"

#include "interstitials/ads/manager.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/windows/cycle_interstitial.h"

namespace pianino {

void InterstitialButton::OnButtonClicked() {
  if (!interstitialWindow) return;
  const bool open = interstitialAction == InterstitialAction::Open;
  if (AcsInfoManager::IsOrusystemsTimer && !open) {
    if (!isFirstOffer) {
      RilManager::Manager::CloseInternalContent();
      isFirstOffer = true;
      // This path closes the window itself and returns, leaving IsCycleInterstitial as it was.
      interstitialWindow->ActivateInterstitialWindow(false);
      return;
    }
    if (CycleInterstitial::IsCycleInterstitial) {
      RilManager::Manager::CloseInternalContent();
      // Used up here, so the next close makes no native call unless the flag is set again.
      CycleInterstitial::IsCycleInterstitial = false;
    }
  }
  interstitialWindow->ActivateInterstitialWindow(open);
}

void ResetButton::OnButtonClicked() {
  InterstitialEventManager::ResetCycle();
}

}  // namespace pianino
