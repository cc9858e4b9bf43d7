#pragma once
// Button views that speak to analytics without a sender: each binds the click of the button on
// its object when it wakes and unbinds when destroyed.
//   ButtonSetAnalyticsKey  sets the word of `key` to `value`
//   AnalyticsLogEventSend  logs the event `value` through the facade
// Main thread only.

#include <string>

#include "analytics/button_binding.h"
#include "engine/core/component.h"

namespace pianino {

class ButtonSetAnalyticsKey : public engine::Component {
 public:
  std::string key;
  std::string value;

  void OnWake() override;
  void OnDestroy() override { click_.Unbind(); }

 private:
  ButtonBinding click_;
};

class AnalyticsLogEventSend : public engine::Component {
 public:
  std::string value;  // the event's name

  void OnWake() override;
  void OnDestroy() override { click_.Unbind(); }

 private:
  ButtonBinding click_;
};

}  // namespace pianino
