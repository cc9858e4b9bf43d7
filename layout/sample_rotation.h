#pragma once
// SampleRotation: a fading view that also spins, vectorRotation degrees per second of game time
// about each axis, a frame's worth every frame. Only a turn about z shows on a flat canvas.
// Main thread only.

#include "engine/ui/geometry.h"
#include "layout/abstract_renderer_view.h"

namespace pianino {

class SampleRotation : public AbstractRendererView {
 public:
  engine::Vector3 vectorRotation;  // degrees per second; set in the scene

  void Update() override;
};

}  // namespace pianino
