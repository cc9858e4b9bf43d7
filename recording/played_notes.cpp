#include "recording/played_notes.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "instrument/midi_devices.h"
#include "instrument/midi_keys.h"

namespace pianino {
namespace {

constexpr int kPedalDown = 127, kPedalUp = 0;
constexpr int kPedalHeldFrom = 64;  // controller values from here on hold the pedal down
// A key let go in the frame it went down still lasts this long, so that its note-off never
// comes at its note-on's time, where a reader might take it for the end of an earlier note.
constexpr double kShortestNote = 0.001;
constexpr std::uint8_t kKindMask = 0xF0, kController = 0xB0;

}  // namespace

void PlayedNotes::Begin(CoreAudio* keyboard) {
  End();
  listening_ = true;
  start_ = engine::Time::realTimeAsDouble();
  events_.clear();
  sounding_.fill(0);
  pedal_ = false;
  keyboard_ = keyboard;
  if (keyboard != nullptr) {
    note_ = keyboard->onNote.Add([this](int slot, int velocity) { OnNote(slot, velocity); });
  }
  midi_ = MidiDevices::received().Add([this](const MidiMessage& message) { OnMidi(message); });
}

std::vector<PlayedEvent> PlayedNotes::End() {
  if (!listening_) return {};
  if (CoreAudio* keyboard = keyboard_.get()) keyboard->onNote.Remove(note_);
  MidiDevices::received().Remove(midi_);
  keyboard_ = nullptr;
  for (int note = 0; note < static_cast<int>(sounding_.size()); ++note) {
    if (sounding_[note] > 0) Add(MidiMessage::NoteOff(note), LetGoAt(note));
  }
  if (pedal_) Add(MidiMessage::Controller(MidiKeys::kSustainPedal, kPedalUp), Now());
  listening_ = false;
  return std::exchange(events_, {});
}

double PlayedNotes::Now() const {
  return engine::Time::realTimeAsDouble() - start_;
}

double PlayedNotes::LetGoAt(int note) const {
  return std::max(Now(), startedAt_[note] + kShortestNote);
}

void PlayedNotes::Add(const MidiMessage& message, double seconds) {
  events_.push_back({seconds, message});
}

void PlayedNotes::OnNote(int slot, int velocity) {
  const int note = MidiKeys::kFirstBankNote + slot;
  if (note < 0 || note >= static_cast<int>(sounding_.size())) return;
  if (velocity > 0) {
    ++sounding_[note];
    startedAt_[note] = Now();
    Add(MidiMessage::NoteOn(note, velocity), startedAt_[note]);
  } else if (sounding_[note] > 0) {
    --sounding_[note];
    Add(MidiMessage::NoteOff(note), LetGoAt(note));
  }
}

// Only the pedal's going down and up: a half-pedalling keyboard's stream of values would say
// nothing more to a song.
void PlayedNotes::OnMidi(const MidiMessage& message) {
  if (message.size < 3 || (message.bytes[0] & kKindMask) != kController ||
      message.bytes[1] != MidiKeys::kSustainPedal) {
    return;
  }
  const bool down = message.bytes[2] >= kPedalHeldFrom;
  if (down == pedal_) return;
  pedal_ = down;
  Add(MidiMessage::Controller(MidiKeys::kSustainPedal, down ? kPedalDown : kPedalUp), Now());
}

}  // namespace pianino
