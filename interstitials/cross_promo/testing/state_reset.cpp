// Cross-promotion's class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "interstitials/cross_promo/cross_promo_manager.h"

namespace {

using pianino::CrossPromoManager;

const bool kept = pianino::testing::KeepInitialValues(CrossPromoManager::isShowing);
const bool cleared = pianino::testing::ResetBeforeEveryCase([] {
  CrossPromoManager::onShowInterstitial.Clear();
  CrossPromoManager::onHideInterstitial.Clear();
});

}  // namespace
