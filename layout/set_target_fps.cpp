/*
 * Passes the class's constant to the platform once, on waking.
 */
#include "layout/set_target_fps.h"

#include "engine/platform/platform.h"

namespace pianino {

void SetTargetFPS::OnWake() {
  engine::Platform::SetFrameRate(TARGET_FRAMERATE);
}

}  // namespace pianino
