#include "app/desktop_wake_up.h"

#include <SDL.h>

#include "engine/core/main_thread.h"

namespace pianino {

namespace {

// Any thread: SDL's event queue takes pushes from every thread, and an event of no meaning to
// the loop ends its wait without doing anything else.
void WakeDesktopLoop() {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

}  // namespace

DesktopWakeUp::DesktopWakeUp() {
  engine::MainThread::SetWakeUp(&WakeDesktopLoop);
}

DesktopWakeUp::~DesktopWakeUp() {
  engine::MainThread::SetWakeUp(nullptr);
}

}  // namespace pianino
