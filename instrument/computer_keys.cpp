#include "instrument/computer_keys.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/ui/keyboard.h"

namespace pianino {

namespace {

// Index = piano key: the lower letter row plays the left octave, the upper one the right, each
// with its black keys on the row above.
constexpr std::array<SDL_Scancode, CoreAudio::kKeyCount> kPianoKeyPlaces = {
    SDL_SCANCODE_Z, SDL_SCANCODE_S, SDL_SCANCODE_X, SDL_SCANCODE_D, SDL_SCANCODE_C, SDL_SCANCODE_V,
    SDL_SCANCODE_G, SDL_SCANCODE_B, SDL_SCANCODE_H, SDL_SCANCODE_N, SDL_SCANCODE_J, SDL_SCANCODE_M,
    SDL_SCANCODE_Q, SDL_SCANCODE_2, SDL_SCANCODE_W, SDL_SCANCODE_3, SDL_SCANCODE_E, SDL_SCANCODE_R,
    SDL_SCANCODE_5, SDL_SCANCODE_T, SDL_SCANCODE_6, SDL_SCANCODE_Y, SDL_SCANCODE_7, SDL_SCANCODE_U,
};

// SDL's keymap is empty until its video starts (--help, some tests): the US layout's names, which
// the scan codes are named after, stand in.
SDL_Scancode MachinePlaceOf(SDL_Keycode key) {
  const SDL_Scancode place = SDL_GetScancodeFromKey(key);
  return place != SDL_SCANCODE_UNKNOWN ? place : SDL_GetScancodeFromName(SDL_GetKeyName(key));
}

SDL_Keycode MachineKeyAt(SDL_Scancode place) {
  const SDL_Keycode key = SDL_GetKeyFromScancode(place);
  return key != SDLK_UNKNOWN ? key : SDL_GetKeyFromName(SDL_GetScancodeName(place));
}

}  // namespace

ComputerKeys::Layout& ComputerKeys::layout() {
  static Layout machine{MachinePlaceOf, MachineKeyAt};
  return machine;
}

int ComputerKeys::PianoKeyFor(SDL_Keycode key) {
  const SDL_Scancode place = layout().placeOf(key);
  const auto* found = std::find(kPianoKeyPlaces.begin(), kPianoKeyPlaces.end(), place);
  return found == kPianoKeyPlaces.end() ? -1 : static_cast<int>(found - kPianoKeyPlaces.begin());
}

SDL_Scancode ComputerKeys::PlaceOf(int pianoKey) {
  return pianoKey >= 0 && pianoKey < CoreAudio::kKeyCount ? kPianoKeyPlaces[pianoKey]
                                                          : SDL_SCANCODE_UNKNOWN;
}

std::string ComputerKeys::CapOf(int pianoKey) {
  const SDL_Keycode key = layout().keyAt(PlaceOf(pianoKey));
  return key == SDLK_UNKNOWN ? std::string() : SDL_GetKeyName(key);
}

void ComputerKeys::OnWake() {
  keyboard_ = GetComponent<CoreAudio>();
  if (!keyboard_) {
    engine::Log::Error("ComputerKeys on " + sceneObject().name() +
                       " finds no CoreAudio on its object: put both on the keyboard object");
    return;
  }
  token_ = engine::Keyboard::keyChanged().Add(
      [this](SDL_Keycode key, bool down) { OnKeyChanged(key, down); });
}

void ComputerKeys::OnDestroy() {
  engine::Keyboard::keyChanged().Remove(token_);
}

void ComputerKeys::OnKeyChanged(SDL_Keycode key, bool down) {
  if (!keyboard_ || !isLive()) return;
  // The sound is paused only while an ad covers the instrument, out of a finger's reach; a key
  // pressed then would start a voice that rings out when the ad ends. Releases still go through.
  if (down && engine::AudioSystem::paused) return;
  if (const int pianoKey = PianoKeyFor(key); pianoKey >= 0) {
    // A window over the keys keeps fingers off them, and these keys too.
    if (down && keyboard_->KeysCovered()) return;
    PressPianoKey(pianoKey, down);
    return;
  }
  if (!down) return;
  switch (key) {
    case SDLK_LEFT:
      keyboard_->SetEffect(false);
      break;
    case SDLK_RIGHT:
      keyboard_->SetEffect(true);
      break;
    case SDLK_DOWN:
      keyboard_->_setOctave(false);
      break;
    case SDLK_UP:
      keyboard_->_setOctave(true);
      break;
    default:
      break;
  }
}

void ComputerKeys::PressPianoKey(int key, bool down) {
  if (down) {
    // A key that is not clickable takes no press, as under a finger.
    if (!keyboard_->CanPress(key)) return;
    pressed_[key] = true;
    keyboard_->Press(key, {});
  } else if (pressed_[key]) {
    // Also lets go of a key that stopped being clickable meanwhile.
    pressed_[key] = false;
    keyboard_->Release(key);
  }
}

}  // namespace pianino
