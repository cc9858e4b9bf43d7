#include "instrument/computer_keys.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/pointer_router.h"

namespace pianino {

namespace {

// Index = piano key: the lower row plays the left octave, the upper row the right one, each with
// its black keys on the row above.
constexpr std::array<SDL_Keycode, CoreAudio::kKeyCount> kPianoKeyCodes = {
    SDLK_z, SDLK_s, SDLK_x, SDLK_d, SDLK_c, SDLK_v, SDLK_g, SDLK_b, SDLK_h, SDLK_n, SDLK_j, SDLK_m,
    SDLK_q, SDLK_2, SDLK_w, SDLK_3, SDLK_e, SDLK_r, SDLK_5, SDLK_t, SDLK_6, SDLK_y, SDLK_7, SDLK_u,
};

}  // namespace

int ComputerKeys::PianoKeyFor(SDL_Keycode key) {
  const auto* found = std::find(kPianoKeyCodes.begin(), kPianoKeyCodes.end(), key);
  return found == kPianoKeyCodes.end() ? -1 : static_cast<int>(found - kPianoKeyCodes.begin());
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
  if (down && engine::AudioListener::pause) return;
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
  engine::PointerRouter* events = engine::PointerRouter::current();
  const auto& keys = keyboard_->btn_pianoKeys;
  if (events == nullptr || key >= static_cast<int>(keys.size()) || !keys[key]) return;
  const int pointer = kPointerBase + key;
  if (down) {
    // A key that is not clickable takes no press, as under a finger.
    events->PressObject(pointer, keys[key]->sceneObject());
  } else {
    // Going up where it is also lets go of a key that stopped being clickable meanwhile.
    events->ReleasePointer(pointer);
  }
}

}  // namespace pianino
