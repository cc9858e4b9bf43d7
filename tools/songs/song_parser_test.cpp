/*
 * Checks the notation reader on single tokens, on a whole song and on faulty sources. The token
 * tests pass the length in force themselves, while the song tests go through ParseSong and so
 * cover bars, ties and the place named in an error.
 */
#include "tools/songs/song_parser.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace songs {
namespace {

TEST(SongParserTest, ReadsPitchesAndLengths) {
  struct Case {
    const char* token;
    int midiNote;
    int ticks;
  };
  // Lengths are fractions of 1920 ticks: "/12" is 160 and "/2+8" is 960 + 240 = 1200. e#4 and cb4
  // land on the pitches of f4 and b3.
  const Case cases[] = {
      {"c4", 60, 480},    {"a4/8", 69, 240},  {"f#3/4.", 54, 720}, {"bb2/2..", 46, 1680},
      {"b5/16", 83, 120}, {"c2/1", 36, 1920}, {"r/12", -1, 160},   {"eb5/2+8", 75, 1200},
      {"e#4", 65, 480},   {"cb4", 59, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    // Set afresh for each case, since a token with a length changes it.
    int ticks = 480;
    Note note = ParseNoteToken(c.token, ticks);
    EXPECT_EQ(note.midiNote, c.midiNote);
    EXPECT_EQ(note.ticks, c.ticks);
  }
}

TEST(SongParserTest, ALengthHoldsUntilTheNextOne) {
  int ticks = 480;
  ParseNoteToken("d4/8", ticks);
  EXPECT_EQ(ParseNoteToken("e4", ticks).ticks, 240);
}

TEST(SongParserTest, ReadsASongWithPickupAndBass) {
  // Both voices open with a pickup of 480 of the bar's 1440 ticks. The second melody line
  // continues the first, and both voices total 3360 ticks.
  Song song = ParseSong(
      "# comment\n"
      "title: Über: the test, №1\n"
      "tempo: 96\n"
      "meter: 3/4\n"
      "melody: g4 | c5/2 d5/4 |\n"
      "melody: e5/2. |\n"
      "bass: r | c3/2.~ | c3/4 e3 g3 |\n",
      "test.song");
  EXPECT_EQ(song.title, "Über: the test, №1");
  EXPECT_EQ(song.tempo, 96);
  EXPECT_EQ(song.beatsPerBar, 3);
  ASSERT_EQ(song.voices.size(), 2u);
  EXPECT_EQ(song.voices[0].notes.size(), 4u);
  ASSERT_EQ(song.voices[1].notes.size(), 4u);
  EXPECT_EQ(song.voices[1].notes[0].midiNote, -1);
  EXPECT_EQ(song.voices[1].notes[1].ticks, 4 * kTicksPerQuarter);  // tied over the bar line
}

TEST(SongParserTest, NamesTheLineOfAFault) {
  struct Case {
    const char* source;
    const char* message;
  };
  // In the first case the 960 ticks of bar 1 pass as a pickup, so bar 2 is the first to fail.
  const Case cases[] = {
      {"title: t\ntempo: 90\nmeter: 4/4\nmelody: c4 d4 | e4 f4 | g4/1 |\n", "test.song:4: bar 2"},
      {"title: t\ntempo: 90\nmeter: 4/4\nmelody: h4\n", "test.song:4: \"h4\""},
      {"title: t\ntempo: 90\nmeter: 4/4\nmelody: c4/7\n", "test.song:4: a 1/7 note"},
      {"title: t\ntempo: 90\nmeter: 4/4\nmelody: c\n", "test.song:4: \"c\""},
      {"title: t\ntempo: fast\n", "test.song:2: the tempo"},
      {"title: t\nmelody: c4\n", "test.song:2: give the meter"},
      {"title: t\nkey: C\n", "test.song:2: unknown key"},
      {"title: t\ntempo: 90\nmeter: 2/4\nmelody: c4/2~ | d4/2\n", "test.song:4: a tie"},
      {"title: t\ntempo: 90\nmeter: 2/4\nmelody: c4 d4 | e4/2 |\nbass: c3/2 |\n",
       "test.song:end: the bass and the melody differ"},
      {"title: a/b\ntempo: 90\nmeter: 2/4\nmelody: c4\n", "test.song:end: a title"},
      {"tempo: 90\nmeter: 2/4\nmelody: c4\n", "test.song:end: a song needs a title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      ParseSong(c.source, "test.song");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      // rfind from position 0 can match only at the very start, so a case gives just the beginning
      // of its message.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace songs
