#include "tools/songs/arrangement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tools/songs/keyboard_keys.h"
#include "tools/songs/training_writer.h"

namespace songs {
namespace {

constexpr int kQuarter = kTicksPerQuarter;

Song TwoVoices(std::vector<Note> melody, std::vector<Note> accompaniment) {
  Song song{"test", 100, 4, {{1, 90, std::move(melody)}}};
  if (!accompaniment.empty()) song.voices.push_back({2, 64, std::move(accompaniment)});
  return song;
}

std::vector<int> Pitches(const Voice& voice) {
  std::vector<int> pitches;
  for (const Note& note : voice.notes) pitches.push_back(note.midiNote);
  return pitches;
}

TEST(KeyboardKeysTest, FoldsFileNotesOntoTheTwoShownOctaves) {
  struct Case {
    int midiNote;
    int key;
    int position;
  };
  const Case cases[] = {
      {36, 0, 0}, {47, 11, 0}, {48, 12, 0}, {59, 23, 0},  // c2..b3: the first position
      {60, 0, 1}, {71, 11, 1}, {72, 12, 1}, {83, 23, 1},  // c4..b5: the second
      {24, 0, 0}, {35, 11, 0}, {95, 23, 1}, {84, 12, 1},  // beyond c2..b5 the player folds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.midiNote);
    EXPECT_EQ(KeyOf(c.midiNote), c.key);
    EXPECT_EQ(InRightOctave(c.midiNote), c.key >= 12);
    EXPECT_EQ(PositionOf(c.midiNote), c.position);
  }
}

TEST(ArrangementTest, MovesTheMelodyToTheRightOctaveAndTheAccompanimentToTheLeft) {
  // Written as Ode to Joy is: the melody on the left octave (e4, g4), the bass on the right
  // one's C (c3), right of the melody and in the other position.
  const Arrangement placed =
      Arrange(TwoVoices({{64, kQuarter}, {67, kQuarter}}, {{48, 2 * kQuarter}}));
  EXPECT_THAT(Pitches(placed.song.voices[0]), ::testing::ElementsAre(76, 79));
  EXPECT_THAT(Pitches(placed.song.voices[1]), ::testing::ElementsAre(60));
  EXPECT_EQ(placed.position, 1);
  EXPECT_EQ(placed.melodyOctaves, 1) << "up rather than down when both would do";
  EXPECT_EQ(placed.accompanimentOctaves, 1);
  EXPECT_EQ(placed.restedNotes + placed.shortenedNotes, 0);
}

TEST(ArrangementTest, AMelodyAcrossACLightsTheRightOctaveWithMostOfItsNotes) {
  struct Case {
    const char* what;
    std::vector<int> melody;
    int octaves;
    std::vector<int> placed;
  };
  const Case cases[] = {
      {"most of it from c5 on already", {69, 71, 72, 74, 76}, 0, {69, 71, 72, 74, 76}},
      {"the top C keeps it from the right octave", {67, 69, 71, 72}, 0, {67, 69, 71, 72}},
      {"written over b5, moved in", {84, 86, 88}, -1, {72, 74, 76}},
      {"written in the first position, moved to the right octave", {38, 40}, 1, {50, 52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Note> melody;
    for (int pitch : c.melody) melody.push_back({pitch, kQuarter});
    const Arrangement placed = Arrange(TwoVoices(melody, {}));
    EXPECT_EQ(placed.melodyOctaves, c.octaves);
    EXPECT_EQ(Pitches(placed.song.voices[0]), c.placed);
  }
}

TEST(ArrangementTest, AnAccompanimentNoteThatWouldCrossTheMelodyGivesWay) {
  struct Case {
    const char* what;
    std::vector<Note> melody;
    std::vector<Note> placed;  // the accompaniment, written as a2 held for the whole song
    int rested;
    int shortened;
  };
  const Case cases[] = {
      // In the melody's position a2 becomes a4: under c5 (key 12) it lies left (key 9); it
      // would cross g4 (key 7), so it ends there.
      {"ends early", {{72, kQuarter}, {67, kQuarter}}, {{69, kQuarter}, {-1, kQuarter}}, 0, 1},
      // g4 (key 7) sounds from the start, so a2 (key 9) rests; with the melody an octave down
      // it would only end early, but most of the melody would light the left octave.
      {"rests",
       {{67, kQuarter}, {72, kQuarter}, {74, kQuarter}, {76, kQuarter}},
       {{-1, 4 * kQuarter}},
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int length = 0;
    for (const Note& note : c.melody) length += note.ticks;
    const Arrangement placed = Arrange(TwoVoices(c.melody, {{45, length}}));
    EXPECT_EQ(placed.melodyOctaves, 0);
    ASSERT_EQ(placed.song.voices[1].notes.size(), c.placed.size());
    for (std::size_t i = 0; i < c.placed.size(); ++i) {
      EXPECT_EQ(placed.song.voices[1].notes[i].midiNote, c.placed[i].midiNote) << i;
      EXPECT_EQ(placed.song.voices[1].notes[i].ticks, c.placed[i].ticks) << i;
    }
    EXPECT_EQ(placed.restedNotes, c.rested);
    EXPECT_EQ(placed.shortenedNotes, c.shortened);
  }
}

TEST(ArrangementTest, AnAccompanimentNoteOnAMelodyKeyGivesWay) {
  // c4 and b5 pin the melody to the second position; under its c4 (key 0) no bass key is left
  // of the melody, so the bass's c4 rests; its c5 then folds to c4 under the melody's b5.
  const Arrangement placed =
      Arrange(TwoVoices({{60, kQuarter}, {83, kQuarter}}, {{60, kQuarter}, {72, kQuarter}}));
  EXPECT_THAT(Pitches(placed.song.voices[0]), ::testing::ElementsAre(60, 83));
  EXPECT_THAT(Pitches(placed.song.voices[1]), ::testing::ElementsAre(-1, 60));
  EXPECT_EQ(placed.restedNotes, 1);
  EXPECT_NO_THROW(TrainingText(placed.song));
}

TEST(ArrangementTest, NoPitchSoundsInBothVoicesEvenWhereTheBassReachesTheMelody) {
  const Song song = TwoVoices({{60, kQuarter}, {64, kQuarter}, {78, kQuarter}},
                              {{48, kQuarter}, {43, kQuarter}, {-1, kQuarter}});
  const Arrangement placed = Arrange(song);
  EXPECT_NO_THROW(TrainingText(placed.song));
}

TEST(ArrangementTest, KeepsTheWholeSongInOnePositionFoldingWhatItsRangeCannotHold) {
  struct Case {
    const char* what;
    std::vector<int> melody;
    std::vector<int> bass;
    std::vector<int> placedMelody;
    std::vector<int> placedBass;
    int foldedMelody;
    int foldedBass;
  };
  const Case cases[] = {
      // g2 below the bass's c3 would need the other position: it folds up to g4, left still.
      {"a bass reaching under its C", {76, 79}, {48, 43}, {76, 79}, {60, 67}, 0, 1},
      // Three octaves of melody: the lowest note folds up into the position.
      {"a melody wider than a position", {48, 60, 72, 83}, {}, {60, 60, 72, 83}, {}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Note> melody;
    for (int pitch : c.melody) melody.push_back({pitch, kQuarter});
    std::vector<Note> bass;
    for (int pitch : c.bass) bass.push_back({pitch, kQuarter});
    const Arrangement placed = Arrange(TwoVoices(melody, bass));
    EXPECT_EQ(Pitches(placed.song.voices[0]), c.placedMelody);
    if (!c.bass.empty()) {
      EXPECT_EQ(Pitches(placed.song.voices[1]), c.placedBass);
    }
    EXPECT_EQ(placed.foldedMelodyNotes, c.foldedMelody);
    EXPECT_EQ(placed.foldedAccompanimentNotes, c.foldedBass);
  }
}

}  // namespace
}  // namespace songs
