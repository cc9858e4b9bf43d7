// Cross-promotion's class-wide state as a fresh process holds it (testing/state_reset.h): no
// option asset loaded yet.
#include "testing/state_reset.h"
#include "interstitials/cross_promo/cross_promo_manager.h"
#include "interstitials/cross_promo/option_assets.h"

namespace pianino {

struct CrossPromoStateReset {
  static void Register() {
    testing::KeepInitialValues(CrossPromoManager::isShowing, VideoOptions::loaded_,
                               TimerOptions::loaded_, CrossOptions::loaded_,
                               PositionOptions::loaded_);
    testing::ResetBeforeEveryCase([] {
      CrossPromoManager::onShowInterstitial.Clear();
      CrossPromoManager::onHideInterstitial.Clear();
    });
  }
};

namespace {
const bool registered = (CrossPromoStateReset::Register(), true);
}  // namespace

}  // namespace pianino
