/*
 * Keeps the cross hidden until the inherited countdown is over and turns a click into the action
 * set in crossOptions. Waking finds the components and subscribes to the button; destruction
 * unsubscribes with the token kept from then, because the callback holds this object's pointer.
 */
#include "interstitials/cross_promo/cross_promo_cross_manager.h"

#include "engine/platform/log.h"
#include "interstitials/cross_promo/cross_promo_manager.h"

namespace pianino {

void CrossPromoCrossManager::OnWake() {
  fade_ = GetComponent<engine::FadeGroup>();
  button_ = GetComponent<engine::Button>();
  window_ = FindInParents<CrossPromoWindow>();
  if (button_ != nullptr) click_ = button_->onClick.Add([this] { OnCrossClicked(); });
}

void CrossPromoCrossManager::OnDestroy() {
  if (button_ != nullptr) button_->onClick.Remove(click_);
}

void CrossPromoCrossManager::OnDisable() {
  // The base version must still run, as it stops the ticking.
  CrossPromoTimer::OnDisable();
  currentClickCount = 0;
}

void CrossPromoCrossManager::Timer() {
  if (fade_ == nullptr) return;
  const bool shown = crossTimer.TimeIsOver();
  fade_->SetAlpha(shown ? 1.0f : 0.0f);
  fade_->interactable = shown;
}

void CrossPromoCrossManager::OnCrossClicked() {
  const CrossAction action =
      crossOptions != nullptr ? crossOptions->crossAction : CrossAction::close;
  switch (action) {
    case CrossAction::market:
      // With a limit of 1, the first press finds 0, raises it to 1 and opens the link; the second
      // finds 1 and closes the window.
      if (currentClickCount >= MAX_CLICK_COUNT) {
        CrossPromoManager::HideInterstitial();
      } else {
        ++currentClickCount;
        if (window_ != nullptr) window_->DownloadApplication();
      }
      break;
    case CrossAction::offer:
      CrossPromoManager::HideInterstitial();
      if (offerPopupWindow != nullptr) {
        offerPopupWindow->ActivateInterstitialWindow(true);
      } else {
        engine::Log::Error("Нет окна для оффера попапа");
      }
      break;
    default:
      CrossPromoManager::HideInterstitial();
      break;
  }
}

}  // namespace pianino
