#pragma once
// Button: raises onClick when a pointer goes down and up on it, while it is interactable (its
// own flag and every FadeGroup above). Its target graphic (by default the one on its object)
// is tinted by state: normal, highlighted under the pointer, pressed, disabled.

#include "engine/base/event.h"
#include "engine/ui/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerLeaveHandler {
 public:
  struct Tints {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  Button() = default;
  // A copy starts with no click callbacks: they belong to whoever attached them to the original.
  Button(const Button& other);

  bool interactable = true;
  Tints tints;
  Ref<Graphic> targetGraphic;
  Event<> onClick;

  // The object's button, added when it has none (a picture made clickable by code).
  static Button& On(SceneObject& object);

  bool IsInteractable() const;

  void OnWake() override;
  void Update() override { Refresh(); }
  void RemapReferences(const CopyMap& copies) override;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerLeave(const PointerEventData& event) override;

 private:
  void Refresh();

  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
