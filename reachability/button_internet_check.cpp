/*
 * Asks InternetChecker afresh on each click, and leaves showing the message to whatever listens to
 * ShowNotification.
 */
#include "reachability/button_internet_check.h"

#include "interstitials/notifications/notification.h"
#include "reachability/internet_checker.h"

namespace pianino::RilNetworkReachability {

void ButtonInternetCheck::OnButtonClicked() {
  if (!InternetChecker::IsInternetEnabled()) {
    Notification::ShowNotification.Invoke(NotificationType::NoInternet);
  }
}

}  // namespace pianino::RilNetworkReachability
