/*
 * Reads a folder of song sources into memory and renders the titles as text. The order of the
 * loaded songs carries over to the titles, and one bad source ends the whole load.
 */
#include "tools/songs/song_library.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/songs/song_parser.h"

namespace songs {

std::vector<Song> LoadSongs(const std::filesystem::path& songsFolder) {
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(songsFolder)) {
    if (entry.path().extension() == ".song") sources.push_back(entry.path());
  }
  // A directory is iterated in no specified order, so the song list's order rests on this sort.
  std::sort(sources.begin(), sources.end());
  std::vector<Song> songs;
  std::set<std::string> titles;
  for (const auto& source : sources) {
    std::ifstream file(source);
    if (!file) throw std::runtime_error(source.string() + ": cannot be read");
    std::stringstream text;
    text << file.rdbuf();
    songs.push_back(ParseSong(text.str(), source.string()));
    // A title also names the training file, so a second song using it would overwrite the first
    // one's.
    if (!titles.insert(songs.back().title).second) {
      throw std::runtime_error(source.string() + ": another song already has the title " +
                               songs.back().title);
    }
  }
  return songs;
}

std::string TitlesText(const std::vector<Song>& songs) {
  std::string text;
  for (const Song& song : songs) text += song.title + "\n";
  return text;
}

}  // namespace songs
