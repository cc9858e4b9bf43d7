#pragma once
// CrossPromoTimerManager: the countdown in the window's corner. While the cross is hidden it
// shows the seconds left, rounded to the nearest whole number with halves to the even one, and
// fills its ring by the part of the countdown left; once the cross shows, its fade group hides
// it. Main thread only.

#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "interstitials/cross_promo/cross_promo_timer.h"

namespace pianino {

class CrossPromoTimerManager : public CrossPromoTimer {
 public:
  engine::Ref<engine::Text> timerText;         // the seconds left; none: not shown
  engine::Ref<engine::Image> timerFillerText;  // the ring, filled 1 down to 0; none: not shown

  void OnWake() override;
  void Timer() override;
  void RemapReferences(const engine::CopyMap& copies) override;

 private:
  engine::FadeGroup* fade_ = nullptr;  // on its own object, found at wake
};

}  // namespace pianino
