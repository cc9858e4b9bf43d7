/*
 * Turns bank slots from two events, the keyboard's notes and a song's, into MIDI notes, dropping
 * them while there is no current MidiDevices.
 */
#include "instrument/midi_out.h"

#include "instrument/core_midi.h"
#include "instrument/midi_devices.h"
#include "instrument/midi_keys.h"

namespace pianino {

namespace {

void SendNote(int slot, int velocity) {
  MidiDevices* devices = MidiDevices::current();
  if (devices == nullptr) return;
  const int note = MidiKeys::kFirstBankNote + slot;
  // Velocity 0 means let go: slot 4 at velocity 0 becomes a note-off for note 40.
  devices->Send(velocity > 0 ? MidiMessage::NoteOn(note, velocity) : MidiMessage::NoteOff(note));
}

}  // namespace

void MidiOut::OnWake() {
  keyboard_ = GetComponent<CoreAudio>();
  if (!keyboard_) return;
  played_ = keyboard_->onNote.Add(&SendNote);
  song_ = CoreMidi::songNote().Add([](int slot, bool on) {
    const MidiDevices* devices = MidiDevices::current();
    if (devices != nullptr && devices->songsToOutput()) {
      SendNote(slot, on ? CoreAudio::kFixedVelocity : 0);
    }
  });
}

void MidiOut::OnDestroy() {
  // keyboard_ is null when OnWake found no CoreAudio.
  if (CoreAudio* keyboard = keyboard_.get()) keyboard->onNote.Remove(played_);
  CoreMidi::songNote().Remove(song_);
}

}  // namespace pianino
