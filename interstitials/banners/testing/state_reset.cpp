// The bottom banner's switches as a fresh process holds them (testing/state_reset.h).
#include "testing/state_reset.h"
#include "interstitials/banners/bottom_banner_manager.h"

namespace pianino {

struct BannersStateReset {
  static void Register() {
    testing::KeepInitialValues(BottomBannerManager::currentActivity_,
                               CustomBottomBannerManager::currentActivity_);
  }
};

namespace {
const bool registered = (BannersStateReset::Register(), true);
}  // namespace

}  // namespace pianino
