// Choosing the piano part of a band's file, on files built byte by byte.
#include "instrument/piano_part.h"

#include <gtest/gtest.h>

#include <string>

#include "instrument/testing/band_files.h"
#include "instrument/training_file.h"

namespace pianino {
namespace {

using namespace testing;

// An unreadable file records a failure and gives no parts, so the caller's test goes on.
std::vector<SmfPart> PartsOfBytes(const Bytes& bytes) {
  const auto read = ReadSmf(bytes);
  EXPECT_TRUE(read.ok()) << read.error().message;
  return read.ok() ? PartsOf(*read) : std::vector<SmfPart>{};
}

// The hand's part as "track/channel", or "none".
std::string Where(const std::vector<SmfPart>& parts, int part) {
  if (part == HandParts::kNone) return "none";
  return std::to_string(parts[part].track) + "/" + std::to_string(parts[part].channel);
}

// Hands are compared by track and channel, not by index, so a failure shows where in the file the
// wrong part lies.
TEST(PianoPartTest, PicksThePianoAndGivesTheHigherPartTheRightHand) {
  struct Case {
    std::string what;
    Bytes file;
    std::string right, left;  // "track/channel" of each hand's part
  };
  // In the waltz case only "Left Hand" counts as a piano, by its name; the lone named hand then
  // brings in the other track, which has neither a program nor a piano word. In the last case the
  // medians, 50 and 70, would give the opposite hands, so it passes only while names win.
  const Case cases[] = {
      {"the piano over a busier guitar", PianoAndGuitar(), "0/0", "none"},
      {"two tracks named for the hands, the left first", TwoPianoTracks(), "1/1", "0/0"},
      {"both hands on one channel", BothHandsOnOneChannel(), "0/0", "0/0"},
      {"no piano: the flute, the drums no part", FluteMelody(), "0/2", "none"},
      {"a left hand's track beside one named for the song",
       Format1({Cat({TrackName("Waltz"), Quarters(0, 76, 3)}),
                Cat({TrackName("Left Hand"), Quarters(1, 48, 3)})}),
       "0/0", "1/1"},
      {"hands named against their pitches",
       Format1({Cat({TrackName("Piano right"), Quarters(0, 50, 3)}),
                Cat({TrackName("Piano left"), Quarters(1, 70, 3)})}),
       "0/0", "1/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SmfPart> parts = PartsOfBytes(c.file);
    const HandParts hands = ChooseHands(parts);
    EXPECT_EQ(Where(parts, hands.right), c.right);
    EXPECT_EQ(Where(parts, hands.left), c.left);
  }
}

TEST(PianoPartTest, DescribesEachPartWithItsNameProgramAndRange) {
  const std::vector<SmfPart> parts = PartsOfBytes(PianoAndGuitar());
  // Stops the test here on a wrong count, since the lines below index both parts.
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].name, "Song");
  EXPECT_EQ(parts[0].program, 0);
  EXPECT_EQ(parts[0].notes, 3);
  EXPECT_EQ(parts[0].medianNote, 76);
  EXPECT_FALSE(parts[0].twoHands);
  EXPECT_EQ(parts[1].name, "Guitar");
  EXPECT_EQ(parts[1].program, 25);
  EXPECT_EQ(parts[1].notes, 6);
  EXPECT_TRUE(PartsOfBytes(BothHandsOnOneChannel()).front().twoHands);
  const std::vector<SmfPart> flute = PartsOfBytes(FluteMelody());
  ASSERT_EQ(flute.size(), 1u) << "the drums of channel 10 are no part";
}

// By all notes the bass would lead with 9, but its pitch 12 lies under key 21, so it counts 0
// against the flute's 4 and the violin's 3. Between those two no name says a hand, and the
// medians, 84 over 67, make the flute the right hand.
TEST(PianoPartTest, WithoutAPianoTheTwoPartsWithTheMostNotesInThePianosRangePlay) {
  // A bass far under the piano's keys, a flute and a violin (programs 32, 73, 40).
  const Bytes file = Format1({Cat({Program(0, 0, 32), Quarters(0, 12, 9)}),
                              Cat({Program(0, 1, 73), Quarters(1, 84, 4)}),
                              Cat({Program(0, 2, 40), Quarters(2, 67, 3)})});
  const std::vector<SmfPart> parts = PartsOfBytes(file);
  const HandParts hands = ChooseHands(parts);
  EXPECT_EQ(Where(parts, hands.right), "1/1");
  EXPECT_EQ(Where(parts, hands.left), "2/2");
}

TEST(PianoPartTest, EachNoteGoesToItsHandsChannel) {
  // Both hands on part 0: the only arrangement in which a note's pitch decides its hand.
  const HandParts split{0, 0};
  EXPECT_EQ(HandChannelOf(split, 0, 60), kRightHandChannel) << "middle C is the right hand's";
  EXPECT_EQ(HandChannelOf(split, 0, 59), kLeftHandChannel);
  EXPECT_EQ(HandChannelOf(split, 1, 72), kBandChannel);
  // With a part for each hand the pitch plays no role: a low 40 stays with the right hand and a
  // high 90 with the left. Part 0 belongs to neither, so its middle C goes to the band.
  const HandParts two{2, 1};
  EXPECT_EQ(HandChannelOf(two, 2, 40), kRightHandChannel);
  EXPECT_EQ(HandChannelOf(two, 1, 90), kLeftHandChannel);
  EXPECT_EQ(HandChannelOf(two, 0, 60), kBandChannel);
}

}  // namespace
}  // namespace pianino
