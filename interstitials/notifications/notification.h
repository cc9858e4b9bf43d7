#pragma once
// Notification: the base of the small views that other parts show or hide by type, through two
// static events, without knowing which views exist. A view listens from its wake to its
// destruction and answers only the events of its own type; a type with no view does nothing.
// Main thread only (the events may be raised only there).

#include "engine/base/seeded_event.h"
#include "engine/core/component.h"
#include "interstitials/notifications/notification_type.h"

namespace pianino {

class Notification : public engine::Component {
 public:
  static inline engine::SeededEvent<NotificationType> ShowNotification;
  static inline engine::SeededEvent<NotificationType> HideNotification;

  virtual NotificationType type() const = 0;
  void OnWake() override;
  void OnDestroy() override;
  virtual void Show() = 0;
  virtual void Hide() = 0;

 private:
  engine::EventToken show_ = 0;
  engine::EventToken hide_ = 0;
};

}  // namespace pianino
