/*
 * A click and SetIsOn both pass through SetIsOnWithoutNotify, which stores the value and updates
 * the graphic, so callbacks run when the graphic already matches.
 */
#include "engine/ui/toggle.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Component(other), graphic(other.graphic), is_on_(other.is_on_) {}

void Toggle::OnWake() {
  button_ = &Button::On(sceneObject());
  click_ = button_->onClick.Add([this] { SetIsOn(!is_on_); });
  Show();
}

void Toggle::OnDestroy() {
  if (button_ != nullptr) button_->onClick.Remove(click_);
}

void Toggle::RemapReferences(const CopyMap& copies) {
  graphic = copies.Map(graphic.get());
}

void Toggle::SetIsOn(bool on) {
  // Setting the value it already has tells nobody.
  if (on == is_on_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  is_on_ = on;
  Show();
}

void Toggle::Show() {
  if (graphic != nullptr) graphic->SetEnabled(is_on_);
}

}  // namespace engine
