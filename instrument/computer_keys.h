#pragma once
// ComputerKeys: plays the keyboard from the computer keyboard. The keys play by their place, not
// their letter, so that the map keeps its piano shape on any layout: the bottom letter row from
// its left end with the black keys on the row above (Z S X D C V G B H N J M on a US layout)
// for keys 0..11, the top letter row from its left end with the black keys on the digit row
// (Q 2 W 3 E R 5 T 6 Y 7 U) for keys 12..23. They press and release the keys as a finger does
// (CoreAudio::Press), and only the keys a finger could press. Left/Right step the effect,
// Down/Up the octave. Sits on the object of the CoreAudio it plays. Main thread only. While the
// sound is paused (an ad in front) keys go down no more.

#include <SDL.h>

#include <array>
#include <string>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "instrument/core_audio.h"

namespace pianino {

class ComputerKeys : public engine::Component {
 public:
  // How the machine's layout names its keys: the place (scan code) of a key code, and the key
  // code at a place. SDL's keymap by default, the US layout's where SDL has none (no video).
  struct Layout {
    SDL_Scancode (*placeOf)(SDL_Keycode key);
    SDL_Keycode (*keyAt)(SDL_Scancode place);
  };
  static Layout& layout();

  // The piano key a computer key plays, or -1.
  static int PianoKeyFor(SDL_Keycode key);
  // The place of the computer key that plays piano key `pianoKey` (0..23).
  static SDL_Scancode PlaceOf(int pianoKey);
  // What the layout prints on the computer key that plays `pianoKey`: "Z", "Y", "Ü"; "" for none.
  static std::string CapOf(int pianoKey);

  void OnWake() override;
  void OnDestroy() override;

 private:
  void OnKeyChanged(SDL_Keycode key, bool down);
  void PressPianoKey(int key, bool down);

  engine::Ref<CoreAudio> keyboard_;
  engine::EventToken token_ = 0;
  // The piano keys these keys pressed: only they are let go, never a finger's.
  std::array<bool, CoreAudio::kKeyCount> pressed_{};
};

}  // namespace pianino
