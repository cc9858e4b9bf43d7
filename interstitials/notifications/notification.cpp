/*
 * Ties a view to the two static events; the handlers capture `this`, so OnDestroy must remove
 * them, and an override of OnWake or OnDestroy must call the base one.
 */
#include "interstitials/notifications/notification.h"

namespace pianino {

void Notification::OnWake() {
  show_ = ShowNotification.Add([this](NotificationType shown) {
    if (shown == type()) Show();
  });
  hide_ = HideNotification.Add([this](NotificationType hidden) {
    if (hidden == type()) Hide();
  });
}

void Notification::OnDestroy() {
  ShowNotification.Remove(show_);
  HideNotification.Remove(hide_);
}

}  // namespace pianino
