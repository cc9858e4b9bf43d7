/*
 * Asks, when it starts, for running in the background and a screen that never sleeps.
 */
#include "instrument/dont_go_to_sleep.h"

#include "engine/platform/application.h"
#include "engine/ui/screen.h"

namespace pianino {

void DontGoToSleep::Start() {
  engine::Application::SetRunInBackground(true);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

}  // namespace pianino
