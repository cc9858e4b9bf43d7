#pragma once
// CrossPromoVideoManager: the window's video banners. Each opening of the window draws one at
// random (through the engine's seeded Random, so that --seed repeats it) and starts the banner
// timer. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "interstitials/cross_promo/banner_info.h"
#include "interstitials/cross_promo/option_assets.h"
#include "interstitials/timing/timer_manager.h"

namespace pianino {

class CrossPromoVideoManager : public engine::Component {
 public:
  std::vector<BannerInfo> bannersInfo;
  std::shared_ptr<VideoOptions> videoOptions = VideoOptions::Asset();

  TimerManager newBannerTimer;
  int currentBanner = 0;

  // bannersInfo[currentBanner], or none when the index is past the list.
  const BannerInfo* CurrentBanner() const;
  const std::shared_ptr<VideoOptions>& GetVideoOptions() const { return videoOptions; }

  // Starts the banner timer with timerForNextVideo seconds (none without options) and draws
  // currentBanner from 0 to the banner count less one (0 for no banners).
  void ChangeBanner();
};

}  // namespace pianino
