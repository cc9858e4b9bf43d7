/*
 * Keeps the set of held keys and raises keyChanged only when Press or Release really changes it,
 * so a repeated press or an unmatched release passes silently.
 */
#include "engine/ui/keyboard.h"

#include <set>
#include <string>

#include "engine/core/main_thread.h"

namespace engine {

namespace {

std::set<SDL_Keycode>& Held() {
  static std::set<SDL_Keycode> held;
  return held;
}

}  // namespace

bool Keyboard::IsHeld(SDL_Keycode key) {
  return Held().contains(key);
}

Event<SDL_Keycode, bool>& Keyboard::keyChanged() {
  static Event<SDL_Keycode, bool> changed;
  return changed;
}

void Keyboard::Press(SDL_Keycode key) {
  PIANINO_ASSERT_MAIN_THREAD();
  // The set changes before the event, so a handler that asks IsHeld sees the new state.
  if (Held().insert(key).second) keyChanged().Invoke(key, true);
}

void Keyboard::Release(SDL_Keycode key) {
  PIANINO_ASSERT_MAIN_THREAD();
  if (Held().erase(key) > 0) keyChanged().Invoke(key, false);
}

void Keyboard::Reset() {
  Held().clear();
}

SDL_Keycode Keyboard::FromName(std::string_view name) {
  return SDL_GetKeyFromName(std::string(name).c_str());
}

}  // namespace engine
