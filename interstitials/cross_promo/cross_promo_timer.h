#pragma once
// CrossPromoTimer: the base of the cross's and the countdown's timers. Each time it is enabled
// (each opening of the window) its deadline is crossTime seconds of real time away, and Timer()
// runs at once and then once a real second while it stays enabled. Main thread only.

#include <memory>

#include "engine/core/component.h"
#include "interstitials/cross_promo/option_assets.h"
#include "interstitials/timing/timer_manager.h"

namespace pianino {

class CrossPromoTimer : public engine::Component {
 public:
  std::shared_ptr<TimerOptions> timerOptions = TimerOptions::Asset();  // none: a 0 s countdown

  TimerManager crossTimer;

  virtual void Timer() = 0;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  int crossTime() const { return timerOptions != nullptr ? timerOptions->crossTime : 0; }

 private:
  engine::Routine Tick();

  engine::RoutineHandle routine_;
};

}  // namespace pianino
