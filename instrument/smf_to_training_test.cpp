// Standard MIDI Files turned into training songs, checked through the training parser against
// times worked out by hand.
#include "instrument/smf_to_training.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "instrument/testing/band_files.h"
#include "instrument/training_file.h"

namespace pianino {
namespace {

using ::testing::HasSubstr;
using namespace testing;

// The notes a training text holds, as the player would get them.
std::vector<Staff> NotesOf(const std::string& text) {
  const auto file = TrainingFile::Index(text);
  EXPECT_TRUE(file.ok()) << file.error().message;
  if (!file.ok()) return {};
  const float ratio = ClockToMillisecondsRatio(file->header().cif, file->header().bpm);
  std::vector<Staff> notes;
  for (int line = 0; line < file->lineCount(); ++line) {
    if (auto note = file->NoteStartingAt(line, ratio)) notes.push_back(*note);
  }
  return notes;
}

std::string Converted(const Bytes& bytes) {
  const auto read = ReadSmf(bytes);
  EXPECT_TRUE(read.ok()) << read.error().message;
  if (!read.ok()) return {};
  const auto text = SmfToTraining(*read);
  EXPECT_TRUE(text.ok()) << text.error().message;
  return text.ok() ? *text : std::string();
}

TEST(SmfToTrainingTest, Format0AtTheDefaultTempoGivesMillisecondTicks) {
  // 480 ticks a quarter at the default 120 quarters a minute: 480 ticks are 500 ms. At tick 480
  // the file starts the second note before it ends the first; the text ends it first.
  const Bytes file = Format0(
      Cat({NoteOn(0, 0, 60, 90), NoteOn(480, 0, 64, 90), NoteOff(0, 0, 60), NoteOff(240, 0, 64)}));
  EXPECT_EQ(Converted(file),
            "1000 0 60 4\n"
            "0 On ch=1 n=60 v=90\n"
            "500 Off ch=1 n=60 v=0\n"
            "500 On ch=1 n=64 v=90\n"
            "750 Off ch=1 n=64 v=0\n");
}

TEST(SmfToTrainingTest, NotesAndTimesMatchTheHandWorkedValues) {
  struct Case {
    std::string name;
    Bytes file;
    std::vector<Staff> notes;  // start s, note 0..47, duration s, velocity, channel 1..16
  };
  const Case cases[] = {
      {"format 1 with a tempo track; drums dropped",
       // 96 ticks a quarter at 60 quarters a minute: 96 ticks are one second.
       Cat({Header(1, 3, 96), Track(Cat({TrackName("Title"), Tempo(0, 1000000), kEndOfTrack})),
            Track(Cat({NoteOn(0, 1, 72, 100), NoteOff(96, 1, 72), NoteOn(0, 1, 74, 80),
                       NoteOn(0, 1, 77, 70), NoteOff(48, 1, 74), NoteOff(0, 1, 77), kEndOfTrack})),
            Track(Cat({NoteOn(0, 9, 36, 100), NoteOff(48, 9, 36), kEndOfTrack}))}),
       {{0.0f, 36, 1.0f, 100, 1}, {1.0f, 38, 0.5f, 80, 1}, {1.0f, 41, 0.5f, 70, 1}}},
      {"running status with note-on velocity 0 as note-off",
       Format0(Cat({NoteOn(0, 0, 60, 90), Vlq(240), {60, 0}, Vlq(0), {62, 80}, Vlq(480), {62, 0}})),
       {{0.0f, 24, 0.25f, 90, 1}, {0.25f, 26, 0.5f, 80, 1}}},
      {"tempo changes mid-song",
       // 100 ticks a quarter; 500000 µs a quarter, then 250000 from tick 100, then 1000000 from
       // tick 200: ticks 0, 100, 200, 300 fall at 0, 500, 750 and 1750 ms.
       Cat({Header(1, 2, 100),
            Track(Cat({Tempo(0, 500000), Tempo(100, 250000), Tempo(100, 1000000), kEndOfTrack})),
            Track(Cat({NoteOn(0, 0, 60, 90), NoteOff(100, 0, 60), NoteOn(0, 0, 62, 90),
                       NoteOff(100, 0, 62), NoteOn(0, 0, 64, 90), NoteOff(100, 0, 64),
                       kEndOfTrack}))}),
       {{0.0f, 24, 0.5f, 90, 1}, {0.5f, 26, 0.25f, 90, 1}, {0.75f, 28, 1.0f, 90, 1}}},
      {"notes outside the keys fold by octaves; both hands at once split at middle C",
       Format0(Cat(
           {NoteOn(0, 0, 100, 90), NoteOn(0, 0, 20, 90), NoteOff(480, 0, 100), NoteOff(0, 0, 20)})),
       {{0.0f, 40, 0.5f, 90, 1}, {0.0f, 8, 0.5f, 90, 2}}},
      {"a note still sounding ends with its track",
       Format0(Cat({NoteOn(0, 0, 60, 90), Vlq(960), {0xFF, 0x2F, 0x00}})),
       {{0.0f, 24, 1.0f, 90, 1}}},
      {"SMPTE timing ignores tempo",
       // 25 frames a second of 40 ticks: a tick is a millisecond.
       Cat({Header(0, 1, 0xE728),
            Track(Cat({Tempo(0, 2000000), NoteOn(0, 0, 60, 90), NoteOff(500, 0, 60),
                       NoteOn(1000, 0, 62, 90), NoteOff(250, 0, 62), kEndOfTrack}))}),
       {{0.0f, 24, 0.5f, 90, 1}, {1.5f, 26, 0.25f, 90, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Staff> notes = NotesOf(Converted(c.file));
    ASSERT_EQ(notes.size(), c.notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FLOAT_EQ(notes[i].start_time, c.notes[i].start_time);
      EXPECT_EQ(notes[i].note, c.notes[i].note);
      EXPECT_FLOAT_EQ(notes[i].duration, c.notes[i].duration);
      EXPECT_EQ(notes[i].velocity, c.notes[i].velocity);
      EXPECT_EQ(notes[i].channel, c.notes[i].channel);
    }
  }
}

// (file note, channel) of each note-on, in the text's order.
std::vector<std::pair<int, int>> HandsOf(const std::string& text) {
  std::vector<std::pair<int, int>> hands;
  for (const Staff& note : NotesOf(text)) hands.emplace_back(note.note + 36, note.channel);
  return hands;
}

TEST(SmfToTrainingTest, TheHandsTrainOnTheirChannelsAndTheBandOnItsOwn) {
  using Hands = std::vector<std::pair<int, int>>;
  struct Case {
    std::string what;
    Bytes file;
    Hands hands;
  };
  const Case cases[] = {
      {"piano and guitar",
       PianoAndGuitar(),
       {{72, 1}, {55, 17}, {76, 1}, {55, 17}, {79, 1}, {55, 17}, {52, 17}, {52, 17}, {52, 17}}},
      {"two piano tracks, drums dropped",
       TwoPianoTracks(),
       {{48, 2}, {76, 1}, {48, 2}, {76, 1}, {43, 2}, {74, 1}, {43, 2}, {74, 1}}},
      {"both hands on one channel", BothHandsOnOneChannel(), {{48, 2}, {64, 1}, {43, 2}, {74, 1}}},
      {"a flute's melody", FluteMelody(), {{79, 1}, {79, 1}, {81, 1}, {81, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HandsOf(Converted(c.file)), c.hands);
  }
}

TEST(SmfToTrainingTest, TheHandsTheyAreGivenPlay) {
  const auto read = ReadSmf(PianoAndGuitar());
  ASSERT_TRUE(read.ok());
  // The guitar as the left hand under the piano's right.
  const auto text = SmfToTraining(*read, HandParts{0, 1});
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(HandsOf(*text),
            (std::vector<std::pair<int, int>>{
                {72, 1}, {55, 2}, {76, 1}, {55, 2}, {79, 1}, {55, 2}, {52, 2}, {52, 2}, {52, 2}}));
}

TEST(SmfToTrainingTest, AFileWithNothingToTrainSaysSo) {
  for (const Bytes& file :
       {Format0({}), Format0(Cat({NoteOn(0, 9, 38, 100), NoteOff(10, 9, 38)}))}) {
    const auto read = ReadSmf(file);
    ASSERT_TRUE(read.ok()) << read.error().message;
    const auto text = SmfToTraining(*read);
    ASSERT_FALSE(text.ok());
    EXPECT_THAT(text.error().message, HasSubstr("no notes to train"));
  }
}

}  // namespace
}  // namespace pianino
