// The reader of Standard MIDI Files: what it keeps of well-formed files, and the message each
// kind of malformed file gets.
#include "instrument/smf_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "instrument/testing/malformed_smf.h"
#include "instrument/testing/smf_bytes.h"

namespace pianino {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::HasSubstr;
using namespace testing;

// The deltas 240, 0, 240 and 10 add up to tick 490. The last event has a status byte of its own,
// so a real note-off is covered as well as the velocity 0 form, and both must give the same kind
// of record.
TEST(SmfReaderTest, RunningStatusCarriesNotesAndVelocityZeroEndsThem) {
  // One status byte, then three notes' worth of data bytes; v=0 stands for a note-off.
  const Bytes file = Format0(Cat({NoteOn(0, 0, 60, 90),
                                  Vlq(240),
                                  {60, 0},
                                  Vlq(0),
                                  {62, 80},
                                  Vlq(240),
                                  {62, 0},
                                  NoteOff(10, 0, 64)}));
  const auto read = ReadSmf(file);
  ASSERT_TRUE(read.ok()) << read.error().message;
  ASSERT_EQ(read->tracks.size(), 1u);
  EXPECT_THAT(read->tracks[0].notes,
              ElementsAre(FieldsAre(0, 0, 60, 90, true), FieldsAre(240, 0, 60, 0, false),
                          FieldsAre(240, 0, 62, 80, true), FieldsAre(480, 0, 62, 0, false),
                          FieldsAre(490, 0, 64, 0, false)));
  EXPECT_EQ(read->tracks[0].endTick, 490);
  EXPECT_EQ(read->format, 0);
  EXPECT_EQ(read->ticksPerQuarter, 480);
}

// The header announces three tracks, and the XYZW chunk must not count as one of them. The second
// track's name, "Piano", must not replace the first's. The events read past matter too: a wrong
// length for the controller, the system exclusive or the one-byte program change would put the
// reader out of step with the events after it.
TEST(SmfReaderTest, Format1KeepsTracksTemposAndTheFirstTracksName) {
  const Bytes file = Cat({
      Header(1, 3, 96),
      Track(Cat({TrackName("Song Title"), Tempo(0, 1000000), Tempo(192, 250000), kEndOfTrack})),
      // A chunk of an unknown type between the tracks is skipped.
      {'X', 'Y', 'Z', 'W'},
      Be32(3),
      {1, 2, 3},
      Track(Cat({TrackName("Piano"),
                 {0x00, 0xB0, 64, 127},           // a controller, read past
                 {0x00, 0xF0, 0x02, 0x7E, 0xF7},  // system exclusive, read past
                 NoteOn(0, 1, 72, 100),
                 NoteOff(96, 1, 72),
                 kEndOfTrack})),
      Track(Cat({NoteOn(5, 9, 36, 100), {0x00, 0xC2, 5}, kEndOfTrack})),
  });
  const auto read = ReadSmf(file);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read->name, "Song Title");
  EXPECT_THAT(read->tempos, ElementsAre(FieldsAre(0, 1000000), FieldsAre(192, 250000)));
  ASSERT_EQ(read->tracks.size(), 3u);
  EXPECT_TRUE(read->tracks[0].notes.empty());
  EXPECT_THAT(read->tracks[1].notes,
              ElementsAre(FieldsAre(0, 1, 72, 100, true), FieldsAre(96, 1, 72, 0, false)));
  EXPECT_THAT(read->tracks[2].notes, ElementsAre(FieldsAre(5, 9, 36, 100, true)));
}

TEST(SmfReaderTest, SmpteDivisionGivesFramesAndTicksPerFrame) {
  // 0xE7 is -25: 25 frames a second, 40 ticks a frame.
  const auto read = ReadSmf(Cat({Header(0, 1, 0xE728), Track(kEndOfTrack)}));
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read->framesPerSecond, 25);
  EXPECT_EQ(read->ticksPerQuarter, 40);
}

TEST(SmfReaderTest, BytesAfterTheEndOfTrackOrTheLastTrackAreNotRead) {
  // The trailing 00 90 would be a note-on without data bytes, and the three zeros after the track
  // an incomplete chunk header. Reading either would fail, so success shows that both were left
  // alone.
  Bytes events = Cat({NoteOn(0, 0, 60, 90), kEndOfTrack, {0x00, 0x90}});
  const auto read = ReadSmf(Cat({Header(0, 1, 480), Track(events), {0, 0, 0}}));
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read->tracks[0].notes.size(), 1u);
}

TEST(SmfReaderTest, MalformedFilesSayWhatIsWrongAndWhere) {
  for (const MalformedSmf& file : MalformedSmfFiles()) {
    SCOPED_TRACE(file.name);
    const auto read = ReadSmf(file.bytes);
    // An assertion, because error() is read below; a file that reads without an error ends the
    // whole test, with its name in the trace.
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().category, engine::Error::Category::Format);
    // The parts are looked for one by one, so the wording between them is free to change.
    for (const std::string& part : file.message) EXPECT_THAT(read.error().message, HasSubstr(part));
  }
}

TEST(SmfReaderTest, EveryCutOfAFileFailsCleanly) {
  // The first track has no end-of-track event, so this also shows that a chunk's length alone may
  // end a track.
  const Bytes whole = Cat({Header(1, 2, 480), Track(Cat({TrackName("T"), Tempo(0, 600000)})),
                           Track(Cat({NoteOn(0, 0, 60, 90), NoteOff(480, 0, 60), kEndOfTrack}))});
  // Shows that the uncut file reads, so the failures below come from the cut.
  ASSERT_TRUE(ReadSmf(whole).ok());
  // Runs from the empty file to one byte short of the whole. The length fields keep their values,
  // so a cut inside a chunk is found as a length that runs past the end.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    const auto read = ReadSmf(std::span(whole).first(size));
    ASSERT_FALSE(read.ok());
    EXPECT_THAT(read.error().message, HasSubstr("byte"));
  }
}

}  // namespace
}  // namespace pianino
