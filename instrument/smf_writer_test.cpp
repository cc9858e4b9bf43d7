// The writer of what the player played, read back through the reader of Standard MIDI Files.
#include "instrument/smf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "instrument/smf_reader.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;

// A failed read is reported here and gives a file with no tracks, so the tests assert the track
// count before they index.
SmfFile ReadBack(const std::vector<PlayedEvent>& events) {
  const std::vector<unsigned char> bytes = WriteSmf(events);
  const auto read = ReadSmf(bytes);
  EXPECT_TRUE(read.ok()) << read.error().message;
  return read.ok() ? *read : SmfFile{};
}

// At 960 ticks a second, 0.5 s is tick 480, 1.25 s is 1200 and 2.0 s is 1920. The pairs at 0.5 s
// and 2.0 s also show that events at one time keep the order they were given in.
TEST(SmfWriterTest, NotesComeBackWithTheirVelocitiesAndTimes) {
  const SmfFile file = ReadBack({{0.0, MidiMessage::NoteOn(60, 100)},
                                 {0.5, MidiMessage::NoteOn(64, 37)},
                                 {0.5, MidiMessage::NoteOn(67, 127)},
                                 {1.25, MidiMessage::NoteOff(60)},
                                 {2.0, MidiMessage::NoteOff(64)},
                                 {2.0, MidiMessage::NoteOff(67)}});
  EXPECT_EQ(file.format, 0);
  EXPECT_EQ(file.ticksPerQuarter, kTicksPerQuarter);
  ASSERT_EQ(file.tempos.size(), 1u);
  EXPECT_EQ(file.tempos[0].microsecondsPerQuarter, kMicrosecondsPerQuarter);
  ASSERT_EQ(file.tracks.size(), 1u);
  EXPECT_THAT(file.tracks[0].notes,
              ElementsAre(FieldsAre(0, 0, 60, 100, true), FieldsAre(480, 0, 64, 37, true),
                          FieldsAre(480, 0, 67, 127, true), FieldsAre(1200, 0, 60, 0, false),
                          FieldsAre(1920, 0, 64, 0, false), FieldsAre(1920, 0, 67, 0, false)));
  // The end-of-track event has a delta of 0, so the track ends on its last note's tick.
  EXPECT_EQ(file.tracks[0].endTick, 1920);
}

TEST(SmfWriterTest, TimesAreRoundedToTheTickAndPutInOrder) {
  struct Case {
    const char* what;
    std::vector<PlayedEvent> events;
    std::vector<std::int64_t> ticks;  // of the notes read back, in file order
  };
  // In the first case 0.001 s is 0.96 ticks and 0.002 s is 1.92, which round to 1 and 2; cutting
  // the fraction off would give 0 and 1. In the third, -0.5 s is held at tick 0, and the next
  // event stays at 0.25 * 960 = 240 instead of moving with it.
  const std::vector<Case> cases = {
      {"a millisecond apart",
       {{0.001, MidiMessage::NoteOn(60, 1)}, {0.002, MidiMessage::NoteOff(60)}},
       {1, 2}},
      {"given out of order",
       {{3.0, MidiMessage::NoteOff(62)}, {1.0, MidiMessage::NoteOn(62, 9)}},
       {960, 2880}},
      {"before the take's start",
       {{-0.5, MidiMessage::NoteOn(62, 9)}, {0.25, MidiMessage::NoteOff(62)}},
       {0, 240}},
      // Long enough that its delta takes three bytes of seven bits.
      {"a long pause",
       {{0.0, MidiMessage::NoteOn(70, 50)}, {600.0, MidiMessage::NoteOff(70)}},
       {0, 576000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SmfFile file = ReadBack(c.events);
    ASSERT_EQ(file.tracks.size(), 1u);
    std::vector<std::int64_t> ticks;
    for (const SmfNote& note : file.tracks[0].notes) ticks.push_back(note.tick);
    EXPECT_EQ(ticks, c.ticks);
  }
}

// The reader drops controllers, so the pedal is looked for in the raw bytes, and the notes are
// then read back to check that their times still hold.
TEST(SmfWriterTest, TheSustainPedalIsWrittenAmongTheNotes) {
  const std::vector<PlayedEvent> events = {{0.0, MidiMessage::NoteOn(48, 80)},
                                           {0.1, MidiMessage::Controller(64, 127)},
                                           {0.2, MidiMessage::NoteOff(48)},
                                           {1.0, MidiMessage::Controller(64, 0)},
                                           {1.5, MidiMessage::NoteOn(50, 80)}};
  const std::vector<unsigned char> bytes = WriteSmf(events);
  // Each pedal event whole, after the delta of its 0.1 s (96 ticks) and 0.8 s (768: 86 00).
  const std::vector<unsigned char> down = {96, 0xB0, 64, 127};
  // 768 is 6 * 128 + 0: the high group 6 gets the top bit and becomes 86, and the low group is 00.
  const std::vector<unsigned char> up = {0x86, 0x00, 0xB0, 64, 0};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), down.begin(), down.end()), bytes.end());
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), up.begin(), up.end()), bytes.end());
  // The reader reads past them and keeps the notes' times.
  const SmfFile file = ReadBack(events);
  ASSERT_EQ(file.tracks.size(), 1u);
  // The last note's tick is the sum of the deltas, those of the pedal events included: 96 + 96 +
  // 768 + 480 = 1440.
  EXPECT_THAT(file.tracks[0].notes,
              ElementsAre(FieldsAre(0, 0, 48, 80, true), FieldsAre(192, 0, 48, 0, false),
                          FieldsAre(1440, 0, 50, 80, true)));
}

// With no events the track still holds the tempo and the end-of-track event, so the reader finds
// one track without notes.
TEST(SmfWriterTest, NothingPlayedIsAnEmptyTrackThatStillReads) {
  const SmfFile file = ReadBack({});
  ASSERT_EQ(file.tracks.size(), 1u);
  EXPECT_TRUE(file.tracks[0].notes.empty());
}

}  // namespace
}  // namespace pianino
