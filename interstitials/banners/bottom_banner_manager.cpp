/*
 * Routes enabling and disabling through SetState, which saves the old class-wide state, writes the
 * new one and then lets the derived class act on it.
 */
#include "interstitials/banners/bottom_banner_manager.h"

#include "interstitials/ads/manager.h"

namespace pianino {

void BottomBannerSwitch::OnEnable() {
  SetState(bottomBannerOnEnable == BottomBannerOnEnable::Show);
}

void BottomBannerSwitch::OnDisable() {
  SetState(previousActivity);
}

void BottomBannerSwitch::SetState(bool state) {
  // `state` is passed by value, so the saved value OnDisable hands in survives this overwrite.
  previousActivity = currentActivity();
  currentActivity() = state;
  BannerVisible();
}

void BottomBannerManager::BannerVisible() {
  if (currentActivity_) {
    RilManager::Manager::ShowStandardBanner(bottomBannerKey, "");
  } else {
    RilManager::Manager::DismissStandardBanner();
  }
}

}  // namespace pianino
