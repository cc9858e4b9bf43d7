// libFuzzer target for a MIDI message stream into the keyboard. The input is read as messages,
// each a count byte (1..3 bytes follow) and its bytes; a timing clock (0xF8, which never
// reaches the instrument from a port) runs a frame instead. After the stream every note and the
// pedal are let go, and then no MIDI key may be held.
#include <cstdint>
#include <cstdlib>

#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"
#include "instrument/midi_devices.h"
#include "instrument/midi_keys.h"
#include "instrument/testing/keyboard_scene.h"

namespace {

pianino::testing::KeyboardScene* scene = nullptr;

void Send(const pianino::MidiMessage& message) {
  pianino::MidiDevices::received().Invoke(message);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(engine::Log::Console::None);
  engine::SettingsStore::OpenInMemory();
  scene = new pianino::testing::KeyboardScene();
  pianino::MidiDevices::Start(nullptr);
  scene->keyboard->sceneObject().AddComponent<pianino::MidiKeys>();
  scene->Tick();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at < size;) {
    const int count = 1 + data[at++] % 3;
    pianino::MidiMessage message;
    for (int i = 0; i < count && at < size; ++i) message.bytes[message.size++] = data[at++];
    if (message.bytes[0] == 0xF8) {
      scene->Tick();
      scene->RenderLevel();
    } else {
      Send(message);
    }
  }
  Send(pianino::MidiMessage::Controller(pianino::MidiKeys::kSustainPedal, 0));
  for (int channel = 0; channel < 16; ++channel) {
    for (int note = 0; note < 128; ++note) Send(pianino::MidiMessage::NoteOff(note, channel));
  }
  scene->Tick();
  for (int key = 0; key < pianino::CoreAudio::kKeyCount; ++key) {
    if (scene->keyboard->IsPressed(key)) std::abort();
  }
  return 0;
}
