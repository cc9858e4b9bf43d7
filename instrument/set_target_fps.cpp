/*
 * Sets the application's target frame rate when the component wakes.
 */
#include "instrument/set_target_fps.h"

#include "engine/platform/application.h"

namespace pianino {

void SetTargetFPS::Awake() {
  engine::Application::SetTargetFrameRate(TARGET_FRAMERATE);
}

}  // namespace pianino
