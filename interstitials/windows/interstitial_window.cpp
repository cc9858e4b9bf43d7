/*
 * Passes the request to the event hub with itself as the subject, so a window needs no link to its
 * controller.
 */
#include "interstitials/windows/interstitial_window.h"

#include "interstitials/timing/interstitial_event_manager.h"

namespace pianino {

void InterstitialWindow::ActivateInterstitialWindow(bool status) {
  InterstitialEventManager::ActivateInterstitialWindow(this, status);
}

}  // namespace pianino
