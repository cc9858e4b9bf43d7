// MIDI devices through a fake system whose input ports deliver on a thread of their own, as a
// real one does: notes reach the keys on the main thread, ports come and go, the output gets
// what the player plays, and the choices survive a restart in the settings store.
#include "instrument/midi_devices.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/storage/settings_store.h"
#include "instrument/core_midi.h"
#include "instrument/midi_keys.h"
#include "instrument/midi_out.h"
#include "instrument/testing/fake_midi_ports.h"
#include "instrument/testing/keyboard_scene.h"

namespace pianino {
namespace {

using testing::FakeMidiPorts;
using testing::KeyboardScene;
using Sent = std::vector<std::pair<std::string, MidiMessage>>;

// The test keeps a shared State while MidiDevices owns the FakeMidiPorts made from it, so editing
// ports->inputs or ports->outputs plugs and unplugs devices, and the same State can serve a
// restart.
class MidiDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store must be open before Start, which reads the choices from it.
    engine::SettingsStore::OpenInMemory();
    ports->inputs = {"keys"};
    ports->outputs = {"synth"};
    scene.keyboard->sceneObject().AddComponent<MidiKeys>();
    scene.keyboard->sceneObject().AddComponent<MidiOut>();
    devices = &MidiDevices::Start(std::make_unique<FakeMidiPorts>(ports));
    scene.Tick();
  }
  void TearDown() override { MidiDevices::Stop(); }

  // Hands the messages to the port's thread and runs the frame that gets them.
  void Deliver(const std::string& input, std::initializer_list<MidiMessage> messages) {
    for (const MidiMessage& message : messages) ports->Deliver(input, message);
    while (!ports->Idle()) std::this_thread::yield();
    // Only now has the port's thread posted everything, so one frame is enough to play it.
    scene.Tick();
  }
  // Counts 60 frames to the second, so kLookSeconds + 0.1 runs about 66, just past the next look.
  void TickSeconds(double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) scene.Tick();
  }

  std::shared_ptr<FakeMidiPorts::State> ports = std::make_shared<FakeMidiPorts::State>();
  KeyboardScene scene;
  MidiDevices* devices = nullptr;
};

// Key 0 is note 36 in this scene, so note 43 lands on key 43 - 36 = 7.
TEST_F(MidiDevicesTest, NotesFromThePortsThreadPlayTheKeysInTheNextFrame) {
  ASSERT_EQ(devices->inputs().size(), 1u);
  Deliver("keys", {MidiMessage::NoteOn(43, 100)});
  EXPECT_EQ(scene.PressedKeys(), std::vector<int>{7});
  EXPECT_EQ(scene.Voices().size(), 1u);
  const MidiDevices::Input& keys = *devices->inputs().front();
  EXPECT_EQ(keys.messages, 1);
  EXPECT_GE(keys.lastMessage, 0.0);
  Deliver("keys", {MidiMessage::NoteOff(43)});
  EXPECT_TRUE(scene.PressedKeys().empty());
  EXPECT_TRUE(scene.Voices().empty());
}

// A stream from the port's thread while the main thread runs frames: every message arrives, in
// order (each note-off after its note-on, so that no key stays down).
TEST_F(MidiDevicesTest, AStreamFromThePortsThreadArrivesWhole) {
  constexpr int kNotes = 300;
  std::thread player([&] {
    for (int i = 0; i < kNotes; ++i) {
      // Notes run from 36 to 59 and velocities from 1 to 127; a velocity of 0 would count as a
      // note-off.
      ports->Deliver("keys", MidiMessage::NoteOn(36 + i % 24, 1 + i % 127));
      ports->Deliver("keys", MidiMessage::NoteOff(36 + i % 24));
    }
  });
  // Ends at 2 * 300 = 600 messages or after 10000 frames, so that a lost message fails the test
  // instead of hanging it.
  int frames = 0;
  while (devices->inputs().front()->messages < 2 * kNotes && frames++ < 10000) scene.Tick();
  player.join();
  EXPECT_EQ(devices->inputs().front()->messages, 2 * kNotes);
  EXPECT_TRUE(scene.PressedKeys().empty());
  EXPECT_TRUE(scene.Voices().empty());
}

TEST_F(MidiDevicesTest, PortsPluggedInLaterOpenAndUnpluggedOnesGo) {
  ports->inputs.push_back("pads");
  scene.Tick();
  EXPECT_EQ(devices->inputs().size(), 1u) << "the list is looked at once a second";
  TickSeconds(MidiDevices::kLookSeconds + 0.1);
  ASSERT_EQ(devices->inputs().size(), 2u);
  EXPECT_EQ(devices->inputs().back()->name, "pads");
  // Note 36 is not let go, so key 0 stays down, and the later check shows that note 38 from the
  // closed port adds no key 2.
  Deliver("pads", {MidiMessage::NoteOn(36, 90)});
  EXPECT_EQ(scene.PressedKeys(), std::vector<int>{0});

  ports->inputs = {"pads"};
  TickSeconds(MidiDevices::kLookSeconds + 0.1);
  ASSERT_EQ(devices->inputs().size(), 1u);
  EXPECT_EQ(devices->inputs().front()->name, "pads");
  Deliver("keys", {MidiMessage::NoteOn(38, 90)});
  EXPECT_EQ(scene.PressedKeys(), std::vector<int>{0}) << "a port that went delivers nothing";
  // Plugged back in, it is opened again.
  ports->inputs = {"pads", "keys"};
  TickSeconds(MidiDevices::kLookSeconds + 0.1);
  // The openings are keys, pads and keys again; pads stayed plugged in and is not reopened.
  EXPECT_EQ(ports->inputsOpened, 3);
}

TEST_F(MidiDevicesTest, OutputGetsWhatThePlayerPlaysOnceChosen) {
  scene.pointers().PressObject(0, scene.Key(2));
  scene.pointers().ReleasePointer(0);
  EXPECT_TRUE(ports->sent.empty()) << "no output chosen";

  devices->ChooseOutput("synth");
  EXPECT_TRUE(devices->outputOpen());
  scene.pointers().PressObject(0, scene.Key(2));
  scene.pointers().ReleasePointer(0);
  Deliver("keys", {MidiMessage::NoteOn(45, 77), MidiMessage::NoteOff(45)});
  // Out of the shown keys, played from the bank in free play.
  Deliver("keys", {MidiMessage::NoteOn(70, 20), MidiMessage::NoteOff(70)});
  // A pointer has no velocity of its own, so key 2 (note 36 + 2 = 38) goes out with the fixed one,
  // while MIDI notes keep the velocity received, not the curve's volume. The press made before the
  // choice is absent.
  const Sent expected = {
      {"synth", MidiMessage::NoteOn(38, CoreAudio::kFixedVelocity)},
      {"synth", MidiMessage::NoteOff(38)},
      {"synth", MidiMessage::NoteOn(45, 77)},
      {"synth", MidiMessage::NoteOff(45)},
      {"synth", MidiMessage::NoteOn(70, 20)},
      {"synth", MidiMessage::NoteOff(70)},
  };
  EXPECT_EQ(ports->sent, expected);
}

// Songs are held back by default. Key 5 goes out as note 36 + 5 = 41.
TEST_F(MidiDevicesTest, SongNotesGoOutOnlyWhenChosen) {
  devices->ChooseOutput("synth");
  CoreMidi::songNote().Invoke(5, true);
  EXPECT_TRUE(ports->sent.empty());
  devices->ChooseSongsToOutput(true);
  CoreMidi::songNote().Invoke(5, true);
  CoreMidi::songNote().Invoke(5, false);
  const Sent expected = {{"synth", MidiMessage::NoteOn(41, CoreAudio::kFixedVelocity)},
                         {"synth", MidiMessage::NoteOff(41)}};
  EXPECT_EQ(ports->sent, expected);
}

TEST_F(MidiDevicesTest, ChoicesAreKeptAndTheOutputOpensWhenItComes) {
  devices->ChooseCurve(VelocityCurve::kHard);
  devices->ChooseSongsToOutput(true);
  ports->outputs.clear();
  // The last look still lists synth, so the open is attempted and has to fail; the choice is kept
  // all the same.
  devices->ChooseOutput("synth");
  EXPECT_FALSE(devices->outputOpen()) << "chosen while unplugged";

  // Stands for a restart: the new object reads the choices from the same store, and the old
  // pointer is no longer valid.
  devices = &MidiDevices::Start(std::make_unique<FakeMidiPorts>(ports));
  EXPECT_EQ(devices->curve(), VelocityCurve::kHard);
  EXPECT_TRUE(devices->songsToOutput());
  EXPECT_EQ(devices->output(), "synth");
  EXPECT_FALSE(devices->outputOpen());
  ports->outputs = {"synth"};
  TickSeconds(MidiDevices::kLookSeconds + 0.1);
  EXPECT_TRUE(devices->outputOpen());
  devices->ChooseOutput("");
  EXPECT_FALSE(devices->outputOpen());
  // The fallback tells a stored choice of none from a key never written.
  EXPECT_EQ(engine::SettingsStore::GetString(MidiDevices::kOutputKey, "unset"), "");
}

TEST(MidiDevicesNoSystemTest, ListsNothingAndPlaysNothing) {
  engine::SettingsStore::OpenInMemory();
  KeyboardScene scene;
  scene.keyboard->sceneObject().AddComponent<MidiKeys>();
  // A null system stands for a machine without MIDI. The calls below must get by without ports,
  // and ChooseOutput only stores the name.
  MidiDevices& devices = MidiDevices::Start(nullptr);
  scene.Tick();
  EXPECT_FALSE(devices.available());
  devices.ChooseOutput("synth");
  devices.Look();
  devices.Send(MidiMessage::NoteOn(60, 1));
  EXPECT_TRUE(devices.inputs().empty());
  EXPECT_TRUE(devices.outputs().empty());
  EXPECT_FALSE(devices.outputOpen());
  MidiDevices::Stop();
}

}  // namespace
}  // namespace pianino
