#pragma once
// Button views that speak to analytics without a sender (on the framework's button base, which
// binds the click of the button on their object when they wake).
//   ButtonSetAnalyticsKey  sets the word of `key` to `value`
//   AnalyticsLogEventSend  logs the event `value` through the facade
// Main thread only.

#include <string>

#include "services/abstract_button_view.h"

namespace pianino {

class ButtonSetAnalyticsKey : public AbstractButtonView {
 public:
  std::string key;
  std::string value;

 protected:
  void OnButtonClicked() override;
};

class AnalyticsLogEventSend : public AbstractButtonView {
 public:
  std::string value;  // the event's name

 protected:
  void OnButtonClicked() override;
};

}  // namespace pianino
