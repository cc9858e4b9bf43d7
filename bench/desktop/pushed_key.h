#pragma once
// A computer key pushed into SDL's event queue, from any thread, as the window system would.

#include <SDL.h>

namespace pianino::bench {

inline void PushKey(Uint32 windowId, bool down, SDL_Keycode key, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = windowId;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

}  // namespace pianino::bench
