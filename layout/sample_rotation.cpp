#include "layout/sample_rotation.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

namespace {

// Kept within one turn, so that a spin of hours loses no precision.
float Wrapped(float degrees) {
  return std::fmod(degrees, 360.0f);
}

}  // namespace

void SampleRotation::Update() {
  auto* rect = dynamic_cast<engine::UiRect*>(&node());
  if (rect == nullptr) {
    engine::Log::Error("SampleRotation on " + sceneObject().name() +
                       " turns nothing: its object needs a UiRect");
    SetEnabled(false);
    return;
  }
  const float step = engine::Time::deltaTime();
  // Flat pictures turn only about the axis out of the screen.
  rect->rotation = Wrapped(rect->rotation + vectorRotation.z * step);
}

}  // namespace pianino
