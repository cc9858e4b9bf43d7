#pragma once
// MidiOut: sends what the player plays (every note the keyboard starts and lets go, from any
// kind of key) and, when the player chose so, a training song's lit notes to the MIDI output
// port chosen in MidiDevices. Sits on the object of the CoreAudio it listens to. Main thread only.

#include "engine/base/event.h"
#include "engine/core/component.h"
#include "instrument/core_audio.h"

namespace pianino {

class MidiOut : public engine::Component {
 public:
  void OnWake() override;
  void OnDestroy() override;

 private:
  engine::Ref<CoreAudio> keyboard_;
  engine::EventToken played_ = 0, song_ = 0;
};

}  // namespace pianino
