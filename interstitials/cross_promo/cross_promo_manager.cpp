/*
 * Static calls raise static events, and the manager that is awake answers them by switching the
 * window of its record on or off. Without a manager the calls change nothing but isShowing.
 */
#include "interstitials/cross_promo/cross_promo_manager.h"

#include "engine/platform/log.h"
#include "interstitials/timing/interstitial_event_manager.h"
#include "interstitials/timing/timer_manager.h"

namespace pianino {

void CrossPromoManager::ShowInterstitial() {
  // Listeners run before the flag changes, so during the event isShowing still has its earlier
  // value.
  onShowInterstitial.Invoke();
  isShowing = true;
}

void CrossPromoManager::HideInterstitial() {
  onHideInterstitial.Invoke();
  isShowing = false;
}

void CrossPromoManager::OnWake() {
  show_ = onShowInterstitial.Add([this] { Show(); });
  hide_ = onHideInterstitial.Add([this] { Hide(); });
}

void CrossPromoManager::OnDestroy() {
  // The events outlive this object and their callbacks hold its pointer, so both must be removed
  // here.
  onShowInterstitial.Remove(show_);
  onHideInterstitial.Remove(hide_);
}

void CrossPromoManager::Show() {
  if (crossPromoInterstitialData == nullptr) return;
  InterstitialEventManager::ActivateInterstitialWindow(
      crossPromoInterstitialData->interstitialWindow, true);
}

void CrossPromoManager::Hide() {
  if (crossPromoInterstitialData == nullptr) {
    engine::Log::Error("Нет InterstitialObject");
    return;
  }
  InterstitialEventManager::ActivateInterstitialWindow(
      crossPromoInterstitialData->interstitialWindow, false);
  InterstitialTimerManager::AddTime(crossPromoInterstitialData->interval);
}

}  // namespace pianino
