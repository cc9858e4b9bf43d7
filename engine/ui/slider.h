#pragma once
// Slider: a value between two ends set by a pointer along the object's width: a press jumps to
// where it lands, dragging follows the pointer. The fill (anchored at the left) and the handle
// follow the value; onValueChanged tells every change, whether a pointer or code made it.

#include "engine/base/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Slider : public Component,
               public PointerDownHandler,
               public DragStartHandler,
               public DragHandler,
               public DragEndHandler {
 public:
  Slider() = default;
  // A copy starts with no callbacks: they belong to whoever attached them to the original.
  Slider(const Slider& other);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  float step = 0.0f;  // values are whole steps from minValue when above 0
  bool interactable = true;
  Ref<UiRect> fillRect;    // stretched from the left edge to the value
  Ref<UiRect> handleRect;  // centred on the value
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the ends and rounded to the step.
  void SetValue(float value);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;

  void OnWake() override { Place(); }
  void RemapReferences(const CopyMap& copies) override;

  void OnPointerDown(const PointerEventData& event) override { Follow(event); }
  void OnDragStart(const PointerEventData& event) override { Follow(event); }
  void OnDrag(const PointerEventData& event) override { Follow(event); }
  void OnDragEnd(const PointerEventData& event) override { Follow(event); }

 private:
  void Follow(const PointerEventData& event);
  void Place();

  float value_ = 0.0f;
};

}  // namespace engine
