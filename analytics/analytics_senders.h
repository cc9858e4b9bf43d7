#pragma once
// The scene's analytics senders, each firing CustomSend (custom_analytics_sender.h) on one
// moment, after putting the words of its `parameters` asset, when set, into the words store:
//   CustomEnableAnalyticsSender    its object or itself is enabled
//   CustomDisableAnalyticsSender   its object or itself is disabled
//   MyCustomButtonAnalyticsSender  the button on its object is clicked
//   MyCustomDisableAnalyticsSender disabled, like CustomDisableAnalyticsSender, and `delayReset`
//                                  seconds later the place word goes back to "cycle"; with the
//                                  defaults the event leaves first and carries the old place.
// Main thread only.

#include <memory>

#include "analytics/button_binding.h"
#include "analytics/custom_analytics_sender.h"
#include "analytics/parameters.h"
#include "engine/ui/button.h"

namespace pianino {

class CustomEnableAnalyticsSender : public CustomAnalyticsSender {
 public:
  std::shared_ptr<const Parameters> parameters;  // optional

  void OnEnable() override { SetThenSend(parameters); }
};

class CustomDisableAnalyticsSender : public CustomAnalyticsSender {
 public:
  std::shared_ptr<const Parameters> parameters;  // optional

  void OnDisable() override { SetThenSend(parameters); }
};

class MyCustomButtonAnalyticsSender : public CustomAnalyticsSender {
 public:
  std::shared_ptr<const Parameters> parameters;  // optional
  engine::Ref<engine::Button> button;            // the one on this object, found at start

  void Start() override;
  void OnDestroy() override { click_.Unbind(); }
  void Click() { SetThenSend(parameters); }

 private:
  ButtonBinding click_;
};

class MyCustomDisableAnalyticsSender : public CustomAnalyticsSender {
 public:
  static constexpr const char* PLACE = "place";
  static constexpr const char* CYCLE = "cycle";

  std::shared_ptr<const Parameters> parameters;  // optional
  float delayReset = 0.2f;                       // seconds

  void OnDisable() override;
  void SendWords();
};

}  // namespace pianino
