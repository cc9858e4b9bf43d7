/*
 * Renews the deadline and restarts the ticking coroutine at each enabling, stopping any earlier
 * run so that two never tick together.
 */
#include "interstitials/cross_promo/cross_promo_timer.h"

namespace pianino {

void CrossPromoTimer::OnEnable() {
  crossTimer.AddTime(static_cast<float>(crossTime()));
  StopRoutine(routine_);
  routine_ = StartRoutine(Tick());
}

void CrossPromoTimer::OnDisable() {
  StopRoutine(routine_);
}

engine::Routine CrossPromoTimer::Tick() {
  for (;;) {
    Timer();
    co_await engine::WaitRealSeconds{1.0f};
  }
}

}  // namespace pianino
