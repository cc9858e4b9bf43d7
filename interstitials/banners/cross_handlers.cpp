/*
 * Connects the banner's close button to a reaction: Start subscribes and OnDestroy gives the token
 * back, which matters because the lambdas capture `this`. The abstract handler leaves the reaction
 * to its subclass, while CrossClickedOffer keeps a subscription of its own. A press with no event
 * or window set does nothing.
 */
#include "interstitials/banners/cross_handlers.h"

#include "interstitials/ads/manager.h"

namespace pianino {

using RilManager::Manager;

void AbstractBottomCrossHandler::Start() {
  subscription_ = Manager::StandardBannerCloseButtonClicked.Add([this] { CrossButtonClicked(); });
}

void AbstractBottomCrossHandler::OnDestroy() {
  Manager::StandardBannerCloseButtonClicked.Remove(subscription_);
}

void CustomBottomCrossHandler::CrossButtonClicked() {
  if (CustomEvent) CustomEvent();
}

void CrossClickedOffer::Start() {
  subscription_ = Manager::StandardBannerCloseButtonClicked.Add([this] { CrossButtonClicked(); });
}

void CrossClickedOffer::OnDestroy() {
  Manager::StandardBannerCloseButtonClicked.Remove(subscription_);
}

void CrossClickedOffer::CrossButtonClicked() {
  if (interstitialWindow != nullptr) interstitialWindow->ActivateInterstitialWindow(true);
}

}  // namespace pianino
