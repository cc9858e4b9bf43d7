#include "app/instrument_scene/key_caps.h"

#include <cctype>

#include "instrument/computer_keys.h"

namespace pianino {

std::array<char, CoreAudio::kKeyCount> KeyCaps() {
  std::array<char, CoreAudio::kKeyCount> caps{};
  // Printable keys only: their keycodes are the characters on the caps.
  for (SDL_Keycode key = SDLK_SPACE; key < SDLK_DELETE; ++key) {
    if (const int piano = ComputerKeys::PianoKeyFor(key); piano >= 0) {
      caps[piano] = static_cast<char>(std::toupper(static_cast<int>(key)));
    }
  }
  return caps;
}

}  // namespace pianino
