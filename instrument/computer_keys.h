#pragma once
// ComputerKeys: plays the keyboard from the computer keyboard. Two rows of letters and digits
// laid out like the piano's keys (Z S X D C V G B H N J M for keys 0..11, Q 2 W 3 E R 5 T 6 Y 7 U
// for keys 12..23) press and release the keys as pointers of their own, so that each key's
// clickable switch, pictures, analytics and glissando rules hold as for a finger. Left/Right
// step the effect, Down/Up the octave. Sits on the object of the CoreAudio it plays.
// Main thread only. While the sound is paused (an ad in front) keys go down no more.

#include <SDL.h>

#include "engine/core/component.h"
#include "engine/base/event.h"
#include "instrument/core_audio.h"

namespace pianino {

class ComputerKeys : public engine::Component {
 public:
  // Pointer ids of the computer keys: kPointerBase + key number, clear of the mouse (0) and of
  // the touches the window numbers from 1.
  static constexpr int kPointerBase = 1000;

  // The piano key a computer key plays, or -1.
  static int PianoKeyFor(SDL_Keycode key);

  void OnWake() override;
  void OnDestroy() override;

 private:
  void OnKeyChanged(SDL_Keycode key, bool down);
  void PressPianoKey(int key, bool down);

  engine::Ref<CoreAudio> keyboard_;
  engine::EventToken token_ = 0;
};

}  // namespace pianino
