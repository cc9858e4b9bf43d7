/*
 * Turns a UI object by adding vectorRotation, in degrees a second, times the frame's time to its
 * local angles.
 */
#include "instrument/sample_rotation.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/debug.h"
#include "engine/ui/rect_transform.h"

namespace pianino {

namespace {

// Kept within one turn, so that a spin of hours loses no precision.
float Wrapped(float degrees) {
  // fmod keeps the sign: 370 becomes 10, and -370 becomes -10.
  return std::fmod(degrees, 360.0f);
}

}  // namespace

void SampleRotation::Update() {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (rect == nullptr) {
    engine::Debug::LogError("SampleRotation on " + gameObject().name() +
                            " turns nothing: its object needs a RectTransform");
    // Disabled, so that the error is not logged again every frame.
    SetEnabled(false);
    return;
  }
  const float step = engine::Time::deltaTime();
  // A reference: the assignment below writes into the RectTransform itself.
  engine::Vector3& angles = rect->localEulerAngles;
  angles = {Wrapped(angles.x + vectorRotation.x * step),
            Wrapped(angles.y + vectorRotation.y * step),
            Wrapped(angles.z + vectorRotation.z * step)};
}

}  // namespace pianino
