/*
 * Draws the banner for an opening of the window: ChangeBanner stores a random index, and
 * CurrentBanner turns it into a pointer into bannersInfo, null while the index lies outside the
 * list.
 */
#include "interstitials/cross_promo/cross_promo_video_manager.h"

#include "engine/core/random.h"

namespace pianino {

const BannerInfo* CrossPromoVideoManager::CurrentBanner() const {
  if (currentBanner < 0 || currentBanner >= static_cast<int>(bannersInfo.size())) return nullptr;
  return &bannersInfo[static_cast<std::size_t>(currentBanner)];
}

void CrossPromoVideoManager::ChangeBanner() {
  newBannerTimer.AddTime(
      static_cast<float>(videoOptions != nullptr ? videoOptions->timerForNextVideo : 0));
  currentBanner = engine::Random::Between(0, static_cast<int>(bannersInfo.size()));
}

}  // namespace pianino
