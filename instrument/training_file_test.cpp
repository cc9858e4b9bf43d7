/*
 * Checks the parser by indexing short literal songs and comparing the notes read back. Parse
 * indexes a text and passes the file to AllNotes, which asks each line in turn for the note it
 * starts, so expected notes stand in the order of their note-on lines. Tests of line counts and
 * malformed text call Index directly, because Parse records a test failure when indexing fails.
 */
#include "instrument/training_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pianino {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Lines that start no note, the header among them, are left out, so a position in the result is
// not a line number.
std::vector<Staff> AllNotes(const TrainingFile& file) {
  const float ratio = ClockToMillisecondsRatio(file.header().cif, file.header().bpm);
  std::vector<Staff> notes;
  for (int i = 0; i < file.lineCount(); ++i) {
    if (auto note = file.NoteStartingAt(i, ratio)) notes.push_back(*note);
  }
  return notes;
}

// Uses EXPECT because gtest's ASSERT macros cannot return from a function that has a result. A
// text that fails to index yields an empty list.
std::vector<Staff> Parse(std::string_view text) {
  auto file = TrainingFile::Index(text);
  EXPECT_TRUE(file.ok()) << (file.ok() ? "" : file.error().message);
  return file.ok() ? AllNotes(*file) : std::vector<Staff>{};
}

TEST(TrainingFileTest, TwoNoteExampleGivesTimesAndDurations) {
  const std::vector<Staff> notes = Parse(
      "480 0 120 4\n"
      "0 On ch=1 n=60 v=90\n"
      "480 Off ch=1 n=60 v=0\n"
      "480 On ch=1 n=64 v=90\n"
      "960 On ch=1 n=64 v=0\n");
  // 60 / (480 * 120) is 1/960 of a second per tick, so 480 ticks last half a second.
  const float ratio = ClockToMillisecondsRatio(480, 120);
  EXPECT_FLOAT_EQ(ratio, 60.0f / (480 * 120));
  ASSERT_EQ(notes.size(), 2u);
  // Staff's == compares floats exactly, so the expected times are built from the same
  // single-precision ratio.
  EXPECT_EQ(notes[0], (Staff{0.0f, 24, ratio * 480, 90, 1}));
  EXPECT_EQ(notes[1], (Staff{ratio * 480, 28, ratio * 480, 90, 1}));
  EXPECT_NEAR(notes[1].start_time, 0.5f, 1e-6);
}

TEST(TrainingFileTest, FoldingMovesNotesByOctavesIntoRange) {
  struct Case {
    int file_note;
    int index;
  };
  // Notes outside 36..83 land in the nearest octave of the range: 127 - 36 = 91 drops four octaves
  // to 43, and -1 - 36 = -37 rises four to 11.
  for (const Case& c : {Case{60, 24}, Case{24, 0}, Case{95, 47}, Case{84, 36}, Case{36, 0},
                        Case{83, 47}, Case{0, 0}, Case{35, 11}, Case{127, 43}, Case{1000000, 40},
                        Case{2147483647, 43}, Case{-1, 11}}) {
    SCOPED_TRACE(c.file_note);
    EXPECT_EQ(GetNoteId(c.file_note), c.index);
  }
}

TEST(TrainingFileTest, PairingRules) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<std::pair<int, float>> notes;  // note index, duration in ticks
  };
  // The expected durations are tick differences: one note-off at 50 closes notes begun at 0 and
  // 10, giving 50 and 40. In the v=00 case the second note-on starts a note of its own, 9 - 5 = 4
  // ticks long.
  const Case cases[] = {
      {"note-on without an end is dropped",
       "0 On ch=1 n=60 v=90\n10 On ch=1 n=62 v=90\n"
       "20 Off ch=1 n=62 v=0\n",
       {{26, 10}}},
      {"note-off without a note-on adds nothing", "0 Off ch=1 n=60 v=0\n", {}},
      {"v=0 ends the open note and starts none",
       "0 On ch=1 n=60 v=90\n30 On ch=1 n=60 v=0\n"
       "40 Off ch=1 n=60 v=0\n",
       {{24, 30}}},
      {"two note-ons end at one note-off",
       "0 On ch=1 n=60 v=90\n10 On ch=2 n=60 v=80\n"
       "50 Off ch=3 n=60 v=0\n",
       {{24, 50}, {24, 40}}},
      {"CR before LF is harmless", "0 On ch=1 n=60 v=90\r\n20 Off ch=1 n=60 v=0\r\n", {{24, 20}}},
      {"other lines are skipped",
       "MTrk\n\n0 Meta TrkName\n0 On ch=1 n=60 v=90\n"
       "5 Off ch=1 n=60 v=0\nTrkEnd\n",
       {{24, 5}}},
      {"notes pair by their text: n=060 and a tab after the digits are other notes",
       "0 On ch=1 n=60 v=90\n5 Off ch=1 n=060 v=0\n6 Off ch=1 n=60\tv=0\n"
       "9 Off ch=1 n=60 v=0\n",
       {{24, 9}}},
      {"v=00 is a velocity, not an end",
       "0 On ch=1 n=60 v=90\n5 On ch=1 n=60 v=00\n"
       "9 Off ch=1 n=60 v=0\n",
       {{24, 9}, {24, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float ratio = ClockToMillisecondsRatio(480, 120);
    const std::vector<Staff> notes = Parse(std::string("480 0 120 4\n") + c.body);
    // Guards the indexing below; a mismatch ends the whole test, so later cases do not run.
    ASSERT_EQ(notes.size(), c.notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
      EXPECT_EQ(notes[i].note, c.notes[i].first);
      EXPECT_FLOAT_EQ(notes[i].duration, ratio * c.notes[i].second);
    }
  }
}

TEST(TrainingFileTest, TempoHoldsForHeadersWhoseProductPassesInt) {
  struct Case {
    int cif;
    int bpm;
  };
  // 9999990 * 990 is about 9.9e9, past the 2147483647 an int holds, so the product has to be
  // formed in a wider type.
  for (const Case& c : {Case{480, 120}, Case{9999990, 990}, Case{2147483647, 2147483647}}) {
    SCOPED_TRACE(c.cif);
    const double exact = 60.0 / (static_cast<double>(c.cif) * c.bpm);
    // Compares the quotient with 1 because these ratios are so small that an absolute tolerance of
    // 1e-6 would accept almost any wrong value.
    EXPECT_NEAR(ClockToMillisecondsRatio(c.cif, c.bpm) / exact, 1.0, 1e-6);
  }
  const std::vector<Staff> notes =
      Parse("9999990 2 990 2\n0 On ch=1 n=60 v=90\n9999990 Off ch=1 n=60 v=0\n");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(notes[0].duration, 60.0 / 990, 1e-6) << "one quarter note at 990 per minute";
}

TEST(TrainingFileTest, TrailingLineFeedCountsAsALine) {
  // The note never ends, yet indexing succeeds; the count of 3 is the header, the event and the
  // empty last line.
  auto with = TrainingFile::Index("480 0 120 4\n0 On ch=1 n=60 v=90\n");
  auto without = TrainingFile::Index("480 0 120 4\n0 On ch=1 n=60 v=90");
  ASSERT_TRUE(with.ok() && without.ok());
  EXPECT_EQ(with->lineCount(), 3);
  EXPECT_EQ(without->lineCount(), 2);
}

TEST(TrainingFileTest, LoadingPercentRoundsInSinglePrecisionHalvesToEven) {
  EXPECT_EQ(LoadingPercent(0, 64), 0);
  EXPECT_EQ(LoadingPercent(32, 64), 50);
  std::vector<int> shown;
  // Steps of 32 lines give 3.2, 6.4 and 9.6 percent, shown as 3, 6 and 10; the last step, 992,
  // gives 99.2.
  for (int i = 0; i < 1000; i += 32) shown.push_back(LoadingPercent(i, 1000));
  ASSERT_EQ(shown.size(), 32u);
  EXPECT_THAT(std::vector<int>(shown.begin(), shown.begin() + 4), ElementsAre(0, 3, 6, 10));
  EXPECT_EQ(shown.back(), 99);
  // Eighths are exact in binary, so these are true ties.
  EXPECT_EQ(LoadingPercent(1, 8), 12) << "12.5 goes to the even 12";
  EXPECT_EQ(LoadingPercent(3, 8), 38) << "37.5 goes to the even 38";
}

TEST(TrainingFileTest, MalformedFilesNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "line 1: the header"},
      {"480 0 120", "line 1: the header"},
      {"480 x 120 4", "line 1: the header"},
      {"0 0 120 4\n", "line 1: ticks per quarter note"},
      {"480 0 120 4\nOn ch=1 n=60 v=90", "line 2: an event line must begin with its time"},
      {"480 0 120 4\n\n0 On ch=1 n=60\n", "line 3: an event line needs"},
      {"480 0 120 4\n0 On ch=1 n=60v=9\n", "line 2: an event line needs"},
      {"4 0 4 0\n0 Onch=4444444441 n=6 v=9\n", "line 2: a number is out of range"},
      {"480 0 120 4\n0 On ch=1 n=99999999999 v=9\n", "line 2: a number is out of range"},
      {"480 0 120 4\n0 On ch=1 n=60 v=2147483648\n", "line 2: a number is out of range"},
      {"480 0 120 4\n0 On ch=1 n=60 v=90\n99999999999 Off ch=1 n=60 v=0\n",
       "line 3: a number is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto file = TrainingFile::Index(c.text);
    ASSERT_FALSE(file.ok());
    EXPECT_THAT(file.error().message, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace pianino
