// The notifications' class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "engine/base/testing/reseed.h"
#include "interstitials/notifications/alert_view.h"
#include "interstitials/notifications/notification.h"

namespace pianino {

struct NotificationsStateReset {
  static void Register() {
    testing::KeepInitialValues(AlertView::instance_);
    testing::ResetBeforeEveryCase([] {
      engine::testing::Reseed(Notification::ShowNotification);
      engine::testing::Reseed(Notification::HideNotification);
    });
  }
};

namespace {
const bool registered = (NotificationsStateReset::Register(), true);
}  // namespace

}  // namespace pianino
