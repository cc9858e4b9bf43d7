// Checks the committed song list and training files as the song list will read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pianino/build_tree.h"
#include "tools/songs/arrangement.h"
#include "tools/songs/song_library.h"
#include "tools/songs/training_writer.h"

namespace songs {
namespace {

const std::filesystem::path kResources = pianino::build::kAssetResources;
constexpr std::size_t kSongCount = 50;
constexpr int kFewestNotes = 16;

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

// Counts the notes of a training file while checking it against the format the player reads:
// the header, the event lines, and note-ons that each find their own note-off.
int CheckedNoteCount(const std::string& text) {
  static const std::regex kHeader(R"(^\d+ \d+ \d+ \d+$)");
  static const std::regex kEvent(R"(^(\d+) (On|Off) ch=\d+ n=(\d+) v=(\d+)$)");
  std::vector<std::string> lines = SplitLines(text);
  EXPECT_TRUE(std::regex_match(lines[0], kHeader)) << "header: " << lines[0];
  EXPECT_EQ(lines.back(), "") << "the file should end with LF";
  std::map<int, bool> sounding;
  long lastTick = 0;
  int notes = 0;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    std::smatch event;
    if (!std::regex_match(lines[i], event, kEvent)) {
      ADD_FAILURE() << "line " << i << " is no event line: " << lines[i];
      continue;
    }
    long tick = std::stol(event[1]);
    int note = std::stoi(event[3]);
    bool on = event[2] == "On" && event[4] != "0";
    EXPECT_GE(tick, lastTick) << "line " << i << " goes back in time";
    lastTick = tick;
    EXPECT_TRUE(note >= kLowestNote && note <= kHighestNote) << "line " << i << ": " << note;
    // The player ends a note-on at the next note-off of its pitch; a second note-on before
    // it, or a note-off with nothing open, would pair the wrong lines.
    EXPECT_NE(sounding[note], on) << "line " << i << (on ? " starts" : " ends") << " note " << note
                                  << (on ? " while it sounds" : " that is not sounding");
    sounding[note] = on;
    notes += on;
  }
  for (const auto& [note, open] : sounding) EXPECT_FALSE(open) << "note " << note << " never ends";
  return notes;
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
  std::vector<std::string> titles = Titles();
  titles.pop_back();
  for (const std::string& title : titles) {
    SCOPED_TRACE(title);
    EXPECT_GE(CheckedNoteCount(ReadText(kResources / "midi" / title)), kFewestNotes);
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
