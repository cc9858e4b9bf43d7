#include "instrument/midi_keys.h"

#include "engine/platform/log.h"
#include "instrument/midi_devices.h"

namespace pianino {

namespace {

constexpr std::uint8_t kNoteOff = 0x80, kNoteOn = 0x90, kController = 0xB0;  // status, channel 0
constexpr int kPedalDown = 64;  // controller values from here on hold the pedal down

}  // namespace

void MidiKeys::OnWake() {
  keyboard_ = GetComponent<CoreAudio>();
  if (!keyboard_) {
    engine::Log::Error("MidiKeys on " + sceneObject().name() +
                       " finds no CoreAudio on its object: put both on the keyboard object");
    return;
  }
  token_ = MidiDevices::received().Add([this](const MidiMessage& message) { OnMessage(message); });
}

void MidiKeys::OnDestroy() {
  MidiDevices::received().Remove(token_);
}

void MidiKeys::Update() {
  if (MidiDevices* devices = MidiDevices::current()) devices->Watch();
}

void MidiKeys::OnMessage(const MidiMessage& message) {
  if (!keyboard_ || !isLive() || message.size < 3) return;
  // Dropping the low four bits accepts every channel: 0x93 becomes 0x90. The 7-bit mask below
  // keeps the note within 0 to 127 for indexing held_.
  const std::uint8_t kind = message.bytes[0] & 0xF0;
  const int data1 = message.bytes[1] & 0x7F, data2 = message.bytes[2] & 0x7F;
  if (kind == kNoteOn && data2 > 0) {
    NoteOn(data1, data2);
  } else if (kind == kNoteOn || kind == kNoteOff) {
    NoteOff(data1);
  } else if (kind == kController && data1 == kSustainPedal) {
    SetSustain(data2 >= kPedalDown);
  }
}

CoreAudio::Touch MidiKeys::TouchFor(int velocity) {
  const MidiDevices* devices = MidiDevices::current();
  const VelocityCurve curve = devices != nullptr ? devices->curve() : VelocityCurve::kLinear;
  return {.volume = VoiceVolume(curve, velocity), .velocity = velocity};
}

void MidiKeys::NoteOn(int note, int velocity) {
  if (held_[note].down) NoteOff(note);  // a keyboard that sends no note-off between two
  // A window over the keys keeps fingers off them, and MIDI notes too.
  if (keyboard_->KeysCovered()) return;
  const int slot = note - kFirstBankNote;
  const int key = slot - CoreAudio::SlotFor(0, CoreAudio::octaveID);
  const CoreAudio::Touch touch = TouchFor(velocity);
  if (key >= 0 && key < CoreAudio::kKeyCount) {
    // A key that is not clickable takes no press, as under a finger.
    if (keyboard_->CanPress(key)) held_[note] = {true, key, slot, keyboard_->Press(key, touch)};
  } else if (CoreAudio::typePlaying == CoreAudio::kFreePlay) {
    if (engine::SceneObject* voice = keyboard_->PlaySlot(slot, touch))
      held_[note] = {true, -1, slot, voice};
  }
}

void MidiKeys::NoteOff(int note) {
  Held& held = held_[note];
  if (!held.down) return;
  if (held.key >= 0) {
    // Also lets go of a key that stopped being clickable meanwhile.
    keyboard_->Release(held.key);
  } else {
    keyboard_->EndSlot(held.slot);
  }
  if (sustain_) {
    sustained_.push_back(held.voice);
  } else {
    CoreAudio::Damp(held.voice.get());
  }
  held = {};
}

void MidiKeys::SetSustain(bool down) {
  sustain_ = down;
  if (down) return;
  // Notes still held down are not in this list and ring on.
  for (const engine::Ref<engine::SceneObject>& voice : sustained_) CoreAudio::Damp(voice.get());
  sustained_.clear();
}

}  // namespace pianino
