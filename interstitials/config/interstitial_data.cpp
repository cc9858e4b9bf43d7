/*
 * Passes a record's own pause to InterstitialTimerManager, and does nothing while the static
 * AcsInfoManager::IsOrusystemsTimer is set.
 */
#include "interstitials/config/interstitial_data.h"

#include "interstitials/config/acs_info_manager.h"
#include "interstitials/timing/timer_manager.h"

namespace pianino {

void InterstitialData::AddTime() const {
  if (!AcsInfoManager::IsOrusystemsTimer) InterstitialTimerManager::AddTime(interval);
}

}  // namespace pianino
