#pragma once
// AbstractButtonView: the base of the framework's button views (terms, internet check, analytics
// and interstitial buttons). When it wakes it binds the click of the button on its own object to
// OnButtonClicked, and unbinds it when destroyed; an object without a button gets no binding.
// Main thread only.

#include "engine/base/event.h"
#include "engine/core/component.h"

namespace pianino {

class AbstractButtonView : public engine::Component {
 public:
  void OnWake() override;
  void OnDestroy() override;

 protected:
  virtual void OnButtonClicked() = 0;

 private:
  engine::EventToken click_ = 0;
};

}  // namespace pianino
