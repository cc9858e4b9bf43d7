#pragma once
// Toggle: an on/off switch. A click on the Button of its object (added when there is none, so
// that the switch is tinted and blocked like any button) flips it; its graphic (a tick, a
// speaker) shows only while it is on.

#include "engine/base/event.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace engine {

class Toggle : public Component {
 public:
  Toggle() = default;
  // A copy starts with no callbacks: they belong to whoever attached them to the original.
  Toggle(const Toggle& other);

  Ref<Graphic> graphic;        // shown while on; none by default
  Event<bool> onValueChanged;  // the new value, whenever it changes

  bool isOn() const { return is_on_; }
  void SetIsOn(bool on);
  // For a value that comes from elsewhere (a stored setting): nobody is told.
  void SetIsOnWithoutNotify(bool on);

  void OnWake() override;
  void OnDestroy() override;
  void RemapReferences(const CopyMap& copies) override;

 private:
  void Show();

  bool is_on_ = true;
  Ref<Button> button_;
  EventToken click_ = 0;
};

}  // namespace engine
