/*
 * Turns a pointer's place along the track, or a number from code, into a stored value and shows it
 * by moving anchors. Follow maps the pointer to a value and passes it to SetValue, which limits
 * it, stores it, calls Place and tells the listeners last, so that they see the slider already
 * moved.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider::Slider(const Slider& other)
    : Component(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      step(other.step),
      interactable(other.interactable),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      value_(other.value_) {}

void Slider::SetValue(float value) {
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  // Steps count from minValue, not from 0: with 25 to 150 by 5, 121.25 is 19.25 steps, which gives
  // 25 + 19 * 5 = 120.
  if (step > 0) value = std::min(maxValue, minValue + std::round((value - minValue) / step) * step);
  const bool changed = value != value_;
  value_ = value;
  Place();
  if (changed) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero, so the slider then counts as standing at its start.
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::RemapReferences(const CopyMap& copies) {
  fillRect = copies.Map(fillRect.get());
  handleRect = copies.Map(handleRect.get());
}

void Slider::Follow(const PointerEventData& event) {
  if (!interactable) return;
  const auto* rect = GetComponent<UiRect>();
  if (rect == nullptr) return;
  const Rect track = rect->screenRect();
  if (track.width <= 0) return;
  const float share = std::clamp((event.position.x - track.x) / track.width, 0.0f, 1.0f);
  SetValue(minValue + share * (maxValue - minValue));
}

void Slider::Place() {
  const float share = std::clamp(normalizedValue(), 0.0f, 1.0f);
  if (fillRect) {
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {share, 1};
  }
  if (handleRect) handleRect->anchorMin = handleRect->anchorMax = {share, 0.5f};
}

}  // namespace engine
