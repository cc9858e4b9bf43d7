#include "interstitials/cross_promo/cross_promo_timer_manager.h"

#include <cmath>
#include <string>

namespace pianino {

void CrossPromoTimerManager::OnWake() {
  fade_ = GetComponent<engine::FadeGroup>();
}

void CrossPromoTimerManager::RemapReferences(const engine::CopyMap& copies) {
  timerText = copies.Map(timerText.get());
  timerFillerText = copies.Map(timerFillerText.get());
}

void CrossPromoTimerManager::Timer() {
  const bool over = crossTimer.TimeIsOver();
  if (fade_ != nullptr) fade_->SetAlpha(over ? 0.0f : 1.0f);
  const float rest = crossTimer.RestOfTime();
  if (over || rest <= 0.0f) return;
  if (timerText != nullptr) {
    // In the default rounding mode, which nothing in the program changes, nearbyint takes a half
    // to the even neighbour: 2.5 s left shows "2", 3.5 s shows "4".
    timerText->text = std::to_string(static_cast<long>(std::nearbyint(rest)));
  }
  if (timerFillerText != nullptr && crossTime() > 0) {
    timerFillerText->fillAmount = rest / static_cast<float>(crossTime());
  }
}

}  // namespace pianino
