/*
 * Start switches on two engine-wide settings, and this component never switches them back.
 */
#include "layout/dont_go_to_sleep.h"

#include "engine/platform/platform.h"
#include "engine/ui/screen.h"

namespace pianino {

void DontGoToSleep::Start() {
  engine::Platform::SetKeepRunningUnfocused(true);
  engine::Screen::SetKeepAwake(true);
}

}  // namespace pianino
