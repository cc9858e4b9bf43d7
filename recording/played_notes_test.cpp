// What a take keeps of the keyboard's notes and the MIDI keyboards' pedal, and when.
#include "recording/played_notes.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "instrument/midi_devices.h"
#include "instrument/midi_keys.h"

namespace pianino {
namespace {

constexpr double kFrame = 1.0 / 60;  // the test engine's fixed steps

class PlayedNotesTest : public ::testing::Test {
 protected:
  PlayedNotesTest() {
    keyboard = engine::SceneObject::Create("keyboard")->AddComponent<CoreAudio>();
    engine.Tick();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick();
  }
  static void Pedal(int value) {
    MidiDevices::received().Invoke(MidiMessage::Controller(MidiKeys::kSustainPedal, value));
  }

  engine::Engine engine;
  CoreAudio* keyboard = nullptr;
  PlayedNotes notes;
};

// Slot 0 is c2, MIDI note 36.
TEST_F(PlayedNotesTest, NotesAndThePedalAreTimedFromTheStart) {
  Frames(30);  // before the take: none of it counts
  keyboard->onNote.Invoke(0, 100);
  notes.Begin(keyboard);
  Frames(6);
  keyboard->onNote.Invoke(4, 64);
  Pedal(127);
  Pedal(100);  // still down: no second event
  Frames(6);
  keyboard->onNote.Invoke(4, 0);
  keyboard->onNote.Invoke(0, 0);  // started before the take: no end without its start
  Pedal(10);
  MidiDevices::received().Invoke(MidiMessage::Controller(7, 0));  // not the pedal
  const std::vector<PlayedEvent> played = notes.End();
  ASSERT_EQ(played.size(), 4u);
  const std::vector<MidiMessage> expected = {
      MidiMessage::NoteOn(40, 64), MidiMessage::Controller(64, 127), MidiMessage::NoteOff(40),
      MidiMessage::Controller(64, 0)};
  const std::vector<double> at = {6 * kFrame, 6 * kFrame, 12 * kFrame, 12 * kFrame};
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(played[i].message, expected[i]);
    EXPECT_NEAR(played[i].seconds, at[i], 1e-6);
  }
}

TEST_F(PlayedNotesTest, NotesStillHeldAndThePedalStillDownEndWithTheTake) {
  notes.Begin(keyboard);
  Frames(3);
  keyboard->onNote.Invoke(7, 90);
  Pedal(127);
  Frames(3);
  const std::vector<PlayedEvent> played = notes.End();
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played[2].message, MidiMessage::NoteOff(43));
  EXPECT_EQ(played[3].message, MidiMessage::Controller(64, 0));
  EXPECT_NEAR(played[3].seconds, 6 * kFrame, 1e-6);
  // Nothing is heard once the take has ended.
  keyboard->onNote.Invoke(7, 90);
  EXPECT_TRUE(notes.End().empty());
}

TEST_F(PlayedNotesTest, AKeyLetGoInTheFrameItWentDownStillEndsAfterItsStart) {
  notes.Begin(keyboard);
  Frames(2);
  keyboard->onNote.Invoke(2, 80);
  keyboard->onNote.Invoke(2, 0);
  const std::vector<PlayedEvent> played = notes.End();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_GT(played[1].seconds, played[0].seconds);
}

}  // namespace
}  // namespace pianino
