#pragma once
// AlertView: the no-connection alert. Shown, it brings up WindowNoConnection for timeClose
// seconds of real time (a second show restarts the wait); hidden, it takes it away at once.
// There is one per process: the first survives scene switches and a later one destroys its own
// object. Main thread only.

#include <functional>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "interstitials/notifications/notification.h"

namespace pianino {

class AlertView : public Notification {
 public:
  engine::Ref<engine::SceneObject> WindowNoConnection;
  float timeClose = 2.0f;  // seconds of real time

  static AlertView* instance() { return instance_.get(); }
  // Raises ShowNotification(NoInternet), for callers that want a plain callback.
  static inline const std::function<void()> callAlertView = [] {
    ShowNotification.Invoke(NotificationType::NoInternet);
  };

  NotificationType type() const override { return NotificationType::NoInternet; }
  void OnWake() override;
  void Show() override;
  void Hide() override;

 private:
  engine::Routine CloseAfterWait();

  friend struct NotificationsStateReset;
  static inline engine::Ref<AlertView> instance_;
  engine::RoutineHandle closing_;
};

}  // namespace pianino
