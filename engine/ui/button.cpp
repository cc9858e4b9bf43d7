/*
 * Turns pointer events into two flags, hovered and pressed, and derives the target graphic's tint
 * from them. Refresh recomputes the tint from scratch after each change and on every Update, so a
 * change to interactable or to a group above shows without a pointer event.
 */
#include "engine/ui/button.h"

#include "engine/ui/internal/canvas_walk.h"

namespace engine {

// hovered_, pressed_ and onClick are left out, so a copy of a button held down starts unpressed.
Button::Button(const Button& other)
    : Component(other),
      PointerDownHandler(other),
      PointerUpHandler(other),
      PointerClickHandler(other),
      PointerEnterHandler(other),
      PointerLeaveHandler(other),
      interactable(other.interactable),
      tints(other.tints),
      targetGraphic(other.targetGraphic) {}

Button& Button::On(SceneObject& object) {
  if (auto* existing = object.GetComponent<Button>()) return *existing;
  return *object.AddComponent<Button>();
}

bool Button::IsInteractable() const {
  return interactable && internal::GroupsAbove(sceneObject()).interactable;
}

void Button::OnWake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Refresh();
}

void Button::RemapReferences(const CopyMap& copies) {
  targetGraphic = copies.Map(targetGraphic.get());
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  Refresh();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  Refresh();
}

void Button::OnPointerClick(const PointerEventData&) {
  // Checked at the click, not at the press, so a button disabled in between stays silent.
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  Refresh();
}

void Button::OnPointerLeave(const PointerEventData&) {
  hovered_ = false;
  Refresh();
}

void Button::Refresh() {
  Graphic* graphic = targetGraphic.get();
  if (graphic == nullptr) return;
  // The order sets the priority: disabled hides pressed, and pressed hides highlighted.
  if (!IsInteractable()) {
    graphic->SetTint(tints.disabled);
  } else if (pressed_) {
    graphic->SetTint(tints.pressed);
  } else {
    graphic->SetTint(hovered_ ? tints.highlighted : tints.normal);
  }
}

}  // namespace engine
