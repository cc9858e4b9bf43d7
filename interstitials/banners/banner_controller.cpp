/*
 * Passes both scene operations straight to the ad manager and keeps no state, so repeated calls
 * are all forwarded.
 */
#include "interstitials/banners/banner_controller.h"

#include <string>

#include "interstitials/ads/manager.h"

namespace pianino {

void BannerController::BannerON() {
  RilManager::Manager::ShowStandardBanner(std::string(BANNER_KEY), "");
}

void BannerController::BannerOFF() {
  RilManager::Manager::DismissStandardBanner();
}

}  // namespace pianino
