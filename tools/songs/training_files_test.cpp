// Checks the committed song list and training files as the song list will read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pianino/build_tree.h"
#include "tools/songs/arrangement.h"
#include "tools/songs/keyboard_keys.h"
#include "tools/songs/song_library.h"
#include "tools/songs/training_writer.h"

namespace songs {
namespace {

const std::filesystem::path kResources = pianino::build::kAssetResources;
constexpr std::size_t kSongCount = 50;
constexpr std::size_t kFewestNotes = 16;
constexpr int kMelodyChannel = 1;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));  // the piece after the last LF, as the player splits
  return lines;
}

std::vector<std::string> Titles() {
  return SplitLines(ReadText(kResources / "SongTitles.txt"));
}

// The titles without the empty piece after the last LF.
std::vector<std::string> ListedTitles() {
  std::vector<std::string> titles = Titles();
  titles.pop_back();
  return titles;
}

struct FileNote {
  long start;
  long end;
  int channel;
  int midiNote;
};

// The notes of a training file in the order they start, while checking it against the format
// the player reads: the header, the event lines, and note-ons that each find their own note-off.
std::vector<FileNote> CheckedNotes(const std::string& text) {
  static const std::regex kHeader(R"(^\d+ \d+ \d+ \d+$)");
  static const std::regex kEvent(R"(^(\d+) (On|Off) ch=(\d+) n=(\d+) v=(\d+)$)");
  std::vector<std::string> lines = SplitLines(text);
  EXPECT_TRUE(std::regex_match(lines[0], kHeader)) << "header: " << lines[0];
  EXPECT_EQ(lines.back(), "") << "the file should end with LF";
  std::map<int, std::optional<FileNote>> sounding;
  std::vector<FileNote> notes;
  long lastTick = 0;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    std::smatch event;
    if (!std::regex_match(lines[i], event, kEvent)) {
      ADD_FAILURE() << "line " << i << " is no event line: " << lines[i];
      continue;
    }
    long tick = std::stol(event[1]);
    int note = std::stoi(event[4]);
    bool on = event[2] == "On" && event[5] != "0";
    EXPECT_GE(tick, lastTick) << "line " << i << " goes back in time";
    lastTick = tick;
    EXPECT_TRUE(note >= kLowestNote && note <= kHighestNote) << "line " << i << ": " << note;
    // The player ends a note-on at the next note-off of its pitch; a second note-on before
    // it, or a note-off with nothing open, would pair the wrong lines.
    std::optional<FileNote>& open = sounding[note];
    EXPECT_NE(open.has_value(), on) << "line " << i << (on ? " starts" : " ends") << " note "
                                    << note << (on ? " while it sounds" : " that is not sounding");
    if (on) {
      open = FileNote{tick, tick, std::stoi(event[3]), note};
    } else if (open) {
      open->end = tick;
      notes.push_back(*open);
      open.reset();
    }
  }
  for (const auto& [note, open] : sounding) {
    EXPECT_FALSE(open.has_value()) << "note " << note << " never ends";
  }
  std::stable_sort(notes.begin(), notes.end(),
                   [](const FileNote& a, const FileNote& b) { return a.start < b.start; });
  return notes;
}

// The two voices of a shipped training file, by channel.
struct Voices {
  std::vector<FileNote> melody;
  std::vector<FileNote> accompaniment;
};

Voices VoicesOf(const std::string& title) {
  Voices voices;
  for (const FileNote& note : CheckedNotes(ReadText(kResources / "midi" / title))) {
    (note.channel == kMelodyChannel ? voices.melody : voices.accompaniment).push_back(note);
  }
  return voices;
}

std::vector<FileNote> AllNotes(const Voices& voices) {
  std::vector<FileNote> notes = voices.melody;
  notes.insert(notes.end(), voices.accompaniment.begin(), voices.accompaniment.end());
  return notes;
}

// The position every note of the song lies in, or -1 when they lie in both.
int PositionOfSong(const Voices& voices) {
  std::set<int> positions;
  for (const FileNote& note : AllNotes(voices)) positions.insert(PositionOf(note.midiNote));
  return positions.size() == 1 ? *positions.begin() : -1;
}

// Whether every note moved by `octaves` still lies in `position`.
bool StaysIn(const std::vector<FileNote>& notes, int position, int octaves) {
  return std::all_of(notes.begin(), notes.end(), [&](const FileNote& note) {
    const int moved = note.midiNote + 12 * octaves;
    return moved >= PositionLowestNote(position) &&
           moved < PositionLowestNote(position) + kKeysShown;
  });
}

// An accompaniment key on or right of a melody key sounding with it, with the accompaniment
// moved by `octaves`.
int CrossingsOf(const Voices& voices, int octaves = 0) {
  int crossings = 0;
  for (const FileNote& low : voices.accompaniment) {
    for (const FileNote& high : voices.melody) {
      if (low.start >= high.end || high.start >= low.end) continue;
      crossings += KeyOf(low.midiNote + 12 * octaves) >= KeyOf(high.midiNote);
    }
  }
  return crossings;
}

int InRightOctaveCount(const std::vector<FileNote>& notes, int octaves = 0) {
  return static_cast<int>(std::count_if(notes.begin(), notes.end(), [&](const FileNote& note) {
    return InRightOctave(note.midiNote + 12 * octaves);
  }));
}

TEST(TrainingFilesTest, TheSongListNamesFiftyDistinctTrainingFiles) {
  std::vector<std::string> titles = Titles();
  ASSERT_EQ(titles.back(), "") << "SongTitles.txt should end with LF";
  titles.pop_back();
  EXPECT_EQ(titles.size(), kSongCount);
  EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()).size(), titles.size());
  std::set<std::filesystem::path> expected;
  for (const std::string& title : titles) expected.insert(kResources / "midi" / title);
  std::set<std::filesystem::path> present;
  for (const auto& entry : std::filesystem::directory_iterator(kResources / "midi")) {
    present.insert(entry.path());
  }
  EXPECT_EQ(present, expected);
}

TEST(TrainingFilesTest, EverySongIsAWellFormedExercise) {
  for (const std::string& title : ListedTitles()) {
    SCOPED_TRACE(title);
    EXPECT_GE(CheckedNotes(ReadText(kResources / "midi" / title)).size(), kFewestNotes);
  }
}

// The keyboard shows one position of 24 keys at a time: a song that needs both would light a
// key for a note an octave or two away from it.
TEST(TrainingFilesTest, EverySongLiesInOnePosition) {
  for (const std::string& title : ListedTitles()) {
    SCOPED_TRACE(title);
    EXPECT_NE(PositionOfSong(VoicesOf(title)), -1) << "notes below c4 and from c4 on";
  }
}

// A learner plays the melody on the right octave, as far as its range allows: no move by whole
// octaves that keeps it in one position lights the right octave with more of its notes.
TEST(TrainingFilesTest, EveryMelodyLightsTheRightOctaveAsFarAsItsRangeAllows) {
  for (const std::string& title : ListedTitles()) {
    SCOPED_TRACE(title);
    const std::vector<FileNote> melody = VoicesOf(title).melody;
    const int right = InRightOctaveCount(melody);
    for (int octaves = -3; octaves <= 3; ++octaves) {
      for (int position = 0; position < 2; ++position) {
        if (!StaysIn(melody, position, octaves)) continue;
        EXPECT_LE(InRightOctaveCount(melody, octaves), right)
            << "moved " << octaves << " octaves more of it would light the right octave";
      }
    }
  }
}

// The accompaniment lights no key on or right of a melody key sounding with it, and lies in
// the left octave unless moving it there would leave the position or cross the melody.
TEST(TrainingFilesTest, EveryAccompanimentStaysLeftOfTheMelody) {
  int accompanied = 0;
  for (const std::string& title : ListedTitles()) {
    SCOPED_TRACE(title);
    const Voices voices = VoicesOf(title);
    if (voices.accompaniment.empty()) continue;
    ++accompanied;
    EXPECT_EQ(CrossingsOf(voices), 0);
    const int position = PositionOfSong(voices);
    const int right = InRightOctaveCount(voices.accompaniment);
    for (int octaves : {-1, 1}) {
      if (!StaysIn(voices.accompaniment, position, octaves) || CrossingsOf(voices, octaves) > 0) {
        continue;
      }
      EXPECT_LE(right, InRightOctaveCount(voices.accompaniment, octaves))
          << "moved " << octaves << " octaves more of it would light the left octave";
    }
  }
  EXPECT_GT(accompanied, 0) << "no shipped song has an accompaniment to check";
}

// The first notes a learner meets: the melody's E on the right octave, the bass's C on the left
// one, an octave and more below it in the same position.
TEST(TrainingFilesTest, OdeToJoyOpensWithTheMelodysEAboveTheBasssC) {
  const Voices voices = VoicesOf("Ode to Joy");
  ASSERT_FALSE(voices.melody.empty());
  ASSERT_FALSE(voices.accompaniment.empty());
  const FileNote& e = voices.melody.front();
  const FileNote& c = voices.accompaniment.front();
  ASSERT_EQ(e.start, 0);
  ASSERT_EQ(c.start, 0);
  EXPECT_EQ(e.midiNote % 12, 4);
  EXPECT_EQ(c.midiNote % 12, 0);
  EXPECT_EQ(PositionOf(e.midiNote), PositionOf(c.midiNote));
  EXPECT_TRUE(InRightOctave(e.midiNote));
  EXPECT_GE(KeyOf(e.midiNote) - KeyOf(c.midiNote), 12);
}

// Arranging moves whole voices by octaves: each note keeps its time and moves as far as the
// rest of its voice, or by more whole octaves where that move would leave the song's position;
// the melody keeps every note, the accompaniment only rests or ends early where it gives way to
// the melody.
TEST(TrainingFilesTest, EveryVoiceIsItsSourceMovedByWholeOctaves) {
  for (const Song& song : LoadSongs(kResources.parent_path() / "songs")) {
    SCOPED_TRACE(song.title);
    const Voices voices = VoicesOf(song.title);
    const int position = PositionOfSong(voices);
    for (const Voice& voice : song.voices) {
      const bool melody = voice.channel == kMelodyChannel;
      const std::vector<FileNote>& placed = melody ? voices.melody : voices.accompaniment;
      std::map<long, TimedNote> written;
      for (const TimedNote& note : Timeline(voice)) written.emplace(note.start, note);
      if (melody) {
        EXPECT_EQ(placed.size(), written.size());
      }
      std::set<int> moves;
      for (const FileNote& note : placed) {
        auto source = written.find(note.start);
        ASSERT_NE(source, written.end()) << "channel " << voice.channel << " starts a note at "
                                         << note.start << " that its source does not";
        EXPECT_TRUE(melody ? note.end == source->second.end : note.end <= source->second.end)
            << "the note at " << note.start << " lasts longer than written";
        const int move = note.midiNote - source->second.midiNote;
        EXPECT_EQ(move % 12, 0) << "the note at " << note.start << " left its key";
        moves.insert(move);
      }
      // One move for the voice, and the notes it would leave outside the position folded.
      const int lowest = PositionLowestNote(position);
      const auto isTheVoicesMove = [&](int voiceMove) {
        return std::all_of(placed.begin(), placed.end(), [&](const FileNote& note) {
          const int asItsVoice = written.at(note.start).midiNote + voiceMove;
          return note.midiNote == asItsVoice || asItsVoice < lowest ||
                 asItsVoice >= lowest + kKeysShown;
        });
      };
      EXPECT_TRUE(
          std::any_of(moves.begin(), moves.end(), [&](int move) { return isTheVoicesMove(move); }))
          << "channel " << voice.channel << " moved by different steps without need";
    }
  }
}

TEST(TrainingFilesTest, CommittedFilesAreWhatTheSourcesMake) {
  std::vector<Song> songs = LoadSongs(kResources.parent_path() / "songs");
  EXPECT_EQ(ReadText(kResources / "SongTitles.txt"), TitlesText(songs))
      << "build the training_songs target and commit its output";
  for (const Song& song : songs) {
    SCOPED_TRACE(song.title);
    EXPECT_EQ(ReadText(kResources / "midi" / song.title), TrainingText(Arrange(song).song))
        << "build the training_songs target and commit its output";
  }
}

}  // namespace
}  // namespace songs
