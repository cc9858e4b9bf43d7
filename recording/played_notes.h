#pragma once
// PlayedNotes: what the player plays during a take, as MIDI events timed in real seconds from the
// take's start: every note the keyboard starts and lets go (whichever key, finger, computer key
// or MIDI key, played it) and the sustain pedal of the MIDI keyboards. Notes still sounding and a
// pedal still down at the end are let go there, so that the take's music ends with its sound.
// Main thread only: the keyboard and the MIDI inputs deliver there.

#include <array>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/object.h"
#include "instrument/core_audio.h"
#include "instrument/smf_writer.h"

namespace pianino {

class PlayedNotes {
 public:
  PlayedNotes() = default;
  PlayedNotes(const PlayedNotes&) = delete;
  PlayedNotes& operator=(const PlayedNotes&) = delete;
  ~PlayedNotes() { End(); }

  // Starts listening from now; `keyboard` may be null, and then only the pedal is heard.
  void Begin(CoreAudio* keyboard);
  // Stops listening and gives what was played; nothing when not begun.
  std::vector<PlayedEvent> End();
  bool listening() const { return listening_; }

 private:
  double Now() const;  // seconds since the take's start
  // When a note let go now ends: never at its own start.
  double LetGoAt(int note) const;
  void Add(const MidiMessage& message, double seconds);
  void OnNote(int slot, int velocity);
  void OnMidi(const MidiMessage& message);

  bool listening_ = false;
  engine::Ref<CoreAudio> keyboard_;
  engine::EventToken note_ = 0, midi_ = 0;
  double start_ = 0;  // real time of the take's start
  std::vector<PlayedEvent> events_;
  std::array<int, 128> sounding_{};      // notes started and not yet let go, by note number
  std::array<double, 128> startedAt_{};  // seconds, of each note's latest start
  bool pedal_ = false;
};

}  // namespace pianino
