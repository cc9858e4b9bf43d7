// The interstitials' configuration as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "interstitials/config/acs_info_manager.h"
#include "interstitials/config/mark_data.h"

namespace pianino {

struct InterstitialConfigStateReset {
  static void Register() {
    testing::KeepInitialValues(AcsInfoManager::IsOrusystemsTimer, AcsInfoManager::offersVersion_,
                               AcsInfoManager::isInitialized_, MarkData::shared());
  }
};

namespace {
const bool registered = (InterstitialConfigStateReset::Register(), true);
}  // namespace

}  // namespace pianino
