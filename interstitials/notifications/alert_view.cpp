/*
 * Shows and hides the alert's window through one routine, whose handle is stopped before each show
 * and at each hide so that an old wait cannot close a newer alert.
 */
#include "interstitials/notifications/alert_view.h"

namespace pianino {

void AlertView::OnWake() {
  Notification::OnWake();
  // The first view stays in instance_; a later one leaves before it can replace it.
  if (instance_) {
    engine::Object::Destroy(&sceneObject());
    return;
  }
  instance_ = this;
  engine::Object::KeepAcrossScenes(&sceneObject());
}

void AlertView::Show() {
  StopRoutine(closing_);
  closing_ = StartRoutine(CloseAfterWait());
}

void AlertView::Hide() {
  StopRoutine(closing_);
  if (WindowNoConnection) WindowNoConnection->SetActiveOwn(false);
}

engine::Routine AlertView::CloseAfterWait() {
  if (WindowNoConnection) WindowNoConnection->SetActiveOwn(true);
  co_await engine::WaitRealSeconds{timeClose};
  if (WindowNoConnection) WindowNoConnection->SetActiveOwn(false);
}

}  // namespace pianino
