#pragma once
// MidiKeys: plays the keyboard from MIDI keyboards. A note-on presses the key it maps to as a
// finger does (CoreAudio::Press), when a finger could press it, so that each key's clickable
// switch, pictures, training and chords hold as for a finger; its note-off lets go.
// Note 36 (c2) is bank slot 0, so the keys shown play notes 36 + 24·(octave − 1) onwards.
// A note outside the shown keys plays at its own pitch with no key shown pressed in free play:
// its bank slot (c2..b5), or the piano's note beyond the bank (a0..c8, OuterNotes); notes beyond
// the piano are ignored.
//
// The velocity sets the voice's volume through the chosen curve. A MIDI key's voice is damped
// when the key lets go, unless the sustain pedal (controller 64) is down: then it sounds on until
// the pedal goes up. On-screen and computer keys ring out their samples as they always did.
// Every voice still counts towards the keyboard's cap.
//
// Sits on the object of the CoreAudio it plays, and looks at the MIDI port list each second.
// Main thread only.

#include <array>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "instrument/core_audio.h"
#include "instrument/midi_ports.h"

namespace pianino {

class MidiKeys : public engine::Component {
 public:
  static constexpr int kFirstBankNote = CoreAudio::kFirstBankNote;
  static constexpr int kSustainPedal = 64;  // controller number

  void OnWake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct Held {
    bool down = false;
    int key = -1;  // the shown key it pressed, -1 for a bank slot alone
    int slot = 0;
    engine::Ref<engine::SceneObject> voice;
  };

  void OnMessage(const MidiMessage& message);
  void NoteOn(int note, int velocity);
  void NoteOff(int note);
  void SetSustain(bool down);
  // The touch of a press at this velocity, through the chosen curve.
  static CoreAudio::Touch TouchFor(int velocity);

  engine::Ref<CoreAudio> keyboard_;
  engine::EventToken token_ = 0;
  std::array<Held, 128> held_{};  // by note number
  bool sustain_ = false;
  std::vector<engine::Ref<engine::SceneObject>> sustained_;  // released under the pedal
};

}  // namespace pianino
