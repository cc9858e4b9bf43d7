#pragma once
// The base of the framework's button views (terms, internet check, analytics and interstitial
// buttons). AbstractButtonView binds the click of the button on its own object to OnButtonClicked
// when it wakes (an object without a button binds nothing) and unbinds when destroyed.
// AbstractButton does the same and first adds a button to its object when none is there. Main
// thread only.

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace pianino {

class AbstractButtonView : public engine::Component {
 public:
  void OnWake() override;
  void OnDestroy() override;

 protected:
  virtual void OnButtonClicked() = 0;
  // The button whose click is bound.
  virtual engine::Button* ButtonToBind() { return GetComponent<engine::Button>(); }

 private:
  engine::Ref<engine::Button> button_;
  engine::EventToken click_ = 0;
};

class AbstractButton : public AbstractButtonView {
 protected:
  engine::Button* ButtonToBind() override { return &engine::Button::On(sceneObject()); }
};

}  // namespace pianino
