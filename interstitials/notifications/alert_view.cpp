/*
 * Shows and hides the no-connection window, with one routine handle, closing_, for the pending
 * close.
 */
#include "interstitials/notifications/alert_view.h"

namespace pianino {

void AlertView::OnWake() {
  Notification::OnWake();
  if (instance_) {
    engine::Object::Destroy(&sceneObject());
    return;
  }
  instance_ = this;
  engine::Object::KeepAcrossScenes(&sceneObject());
}

void AlertView::Show() {
  // Without this the earlier routine would still hide the window at its own time: shown at 0 s and
  // again at 1 s, it would go at 2 s instead of 3 s.
  StopRoutine(closing_);
  closing_ = StartRoutine(CloseAfterWait());
}

void AlertView::Hide() {
  StopRoutine(closing_);
  if (WindowNoConnection) WindowNoConnection->SetActive(false);
}

engine::Routine AlertView::CloseAfterWait() {
  if (WindowNoConnection) WindowNoConnection->SetActive(true);
  co_await engine::WaitRealSeconds{timeClose};
  if (WindowNoConnection) WindowNoConnection->SetActive(false);
}

}  // namespace pianino
