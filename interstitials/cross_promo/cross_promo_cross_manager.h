#pragma once
// CrossPromoCrossManager: the window's cross. It stays hidden and unclickable until the
// countdown has run out, then a press does what the cross options say: close the window; close
// it and open the offer pop-up; or, for the market, first open the banner's link and leave the
// window open, and close it on the next press. Each opening of the window starts the count of
// presses again. Main thread only.

#include <memory>

#include "engine/base/event.h"
#include "engine/ui/button.h"
#include "engine/ui/fade_group.h"
#include "interstitials/cross_promo/cross_promo_timer.h"
#include "interstitials/cross_promo/cross_promo_window.h"
#include "interstitials/windows/interstitial_window.h"

namespace pianino {

class CrossPromoCrossManager : public CrossPromoTimer {
 public:
  static constexpr int MAX_CLICK_COUNT = 1;

  std::shared_ptr<CrossOptions> crossOptions = CrossOptions::Asset();  // none: the cross closes
  InterstitialWindow* offerPopupWindow = nullptr;  // outlives the cross; none: the offer is logged

  int currentClickCount = 0;

  void OnWake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Timer() override;

  void OnCrossClicked();

 private:
  engine::FadeGroup* fade_ = nullptr;   // on its own object
  engine::Button* button_ = nullptr;    // on its own object
  CrossPromoWindow* window_ = nullptr;  // among its parents
  engine::EventToken click_ = 0;
};

}  // namespace pianino
