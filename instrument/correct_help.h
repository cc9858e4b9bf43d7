#pragma once
// CorrectHelp: on a very large screen (wider than 2100 and taller than 1000 pixels) keys and
// panels sized for a phone look oversized, so the keyboard area shrinks to 0.9 and the row of
// panels above it narrows to 0.95, each about its own pivot. Other screens keep scale 1. Decided
// once, when it wakes. Main thread only.

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

class CorrectHelp : public engine::Component {
 public:
  static constexpr int kWiderThan = 2100;  // pixels
  static constexpr int kTallerThan = 1000;
  static constexpr engine::Vector3 kPianoScale{0.9f, 0.9f, 0.9f};
  static constexpr engine::Vector3 kPanelsScale{0.95f, 1.0f, 1.0f};

  // Set in the scene.
  engine::Ref<engine::UiRect> PianoPanel;    // the keyboard area
  engine::Ref<engine::UiRect> upheadpanels;  // the panels above it

  void OnWake() override;
};

}  // namespace pianino
