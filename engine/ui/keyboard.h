#pragma once
// Keyboard: the computer keyboard's keys as the app sees them (the piano keys are played on
// them), by SDL key code. The window reports real keys, the headless driver its `key` lines.
// Main thread only.

#include <SDL.h>

#include <string_view>

#include "engine/base/event.h"

namespace engine {

class Keyboard {
 public:
  static bool IsHeld(SDL_Keycode key);
  // Raised with the key and true when it goes down, false when it comes up; a held key's
  // repeats are not reported.
  static Event<SDL_Keycode, bool>& keyChanged();

  static void Press(SDL_Keycode key);
  static void Release(SDL_Keycode key);
  // Lets go of every key without events (a new app, a window that lost the keyboard).
  static void Reset();

  // SDL's key names, in any case: "z", "Left", "Up", "Space"; SDLK_UNKNOWN when none.
  static SDL_Keycode FromName(std::string_view name);
};

}  // namespace engine
