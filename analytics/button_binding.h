#pragma once
// ButtonBinding: one callback bound to the click of the button on a component's object, removed
// by Unbind or when the binding goes. A copy starts unbound: a copied component binds the
// button of its own object. Main thread only.

#include <functional>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace pianino {

class ButtonBinding {
 public:
  ButtonBinding() = default;
  ButtonBinding(const ButtonBinding&) {}
  ButtonBinding& operator=(const ButtonBinding&) = delete;
  ~ButtonBinding() { Unbind(); }

  // The button bound, or null when `owner`'s object has none.
  engine::Button* Bind(const engine::Component& owner, std::function<void()> onClick) {
    Unbind();
    button_ = owner.GetComponent<engine::Button>();
    if (button_) click_ = button_->onClick.Add(std::move(onClick));
    return button_.get();
  }
  void Unbind() {
    if (button_) button_->onClick.Remove(click_);
    button_ = nullptr;
  }

 private:
  engine::Ref<engine::Button> button_;
  engine::EventToken click_ = 0;
};

}  // namespace pianino
