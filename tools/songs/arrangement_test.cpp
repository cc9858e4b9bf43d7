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
  };
  const Case cases[] = {
      {36, 0}, {47, 11}, {48, 12}, {59, 23},  // c2..b3 light the keys as they are
      {60, 0}, {71, 11}, {72, 12}, {83, 23},  // c4..b5 light the same keys again
      {24, 0}, {35, 11}, {95, 23}, {84, 12},  // beyond c2..b5 the player folds by octaves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.midiNote);
    EXPECT_EQ(KeyOf(c.midiNote), c.key);
    EXPECT_EQ(InRightOctave(c.midiNote), c.key >= 12);
  }
}

TEST(ArrangementTest, MovesTheMelodyToTheRightOctaveAndTheAccompanimentToTheLeft) {
  // Written as Ode to Joy was: the melody on the left octave (e4, g4), the bass on the right
  // one's C (c3), right of the melody.
  const Arrangement placed =
      Arrange(TwoVoices({{64, kQuarter}, {67, kQuarter}}, {{48, 2 * kQuarter}}));
  EXPECT_THAT(Pitches(placed.song.voices[0]), ::testing::ElementsAre(76, 79));
  EXPECT_THAT(Pitches(placed.song.voices[1]), ::testing::ElementsAre(36));
  EXPECT_EQ(placed.melodyOctaves, 1) << "up rather than down when both would do";
  EXPECT_EQ(placed.accompanimentOctaves, -1);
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
      {"up would leave the keyboard, so down", {67, 69, 71, 72}, -1, {55, 57, 59, 60}},
      {"written over b5, moved in", {84, 86, 88}, -1, {72, 74, 76}},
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
      // Under c5 (key 12) a2 (key 9) lies left; it would cross g4 (key 7), so it ends there.
      {"ends early", {{72, kQuarter}, {67, kQuarter}}, {{45, kQuarter}, {-1, kQuarter}}, 0, 1},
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

TEST(ArrangementTest, NoPitchSoundsInBothVoicesEvenIfAVoiceMovesFarther) {
  // f#5 keeps the melody from moving up: down an octave it lights c3, e3 and f#4, mostly right.
  // The bass c3 g2 then lies as it should on the keys, but c3 would sound in both voices; two
  // octaves up it lights the same keys and the file stays playable.
  const Song song = TwoVoices({{60, kQuarter}, {64, kQuarter}, {78, kQuarter}},
                              {{48, kQuarter}, {43, kQuarter}, {-1, kQuarter}});
  const Arrangement placed = Arrange(song);
  EXPECT_EQ(placed.melodyOctaves, -1);
  EXPECT_EQ(placed.accompanimentOctaves, 2);
  EXPECT_NO_THROW(TrainingText(placed.song));
}

TEST(ArrangementTest, RefusesAVoiceWiderThanTheKeyboard) {
  EXPECT_THROW(Arrange(TwoVoices({{36, kQuarter}, {84, kQuarter}}, {})), std::runtime_error);
  EXPECT_THROW(Arrange(TwoVoices({{60, 2 * kQuarter}}, {{36, kQuarter}, {84, kQuarter}})),
               std::runtime_error);
}

}  // namespace
}  // namespace songs
