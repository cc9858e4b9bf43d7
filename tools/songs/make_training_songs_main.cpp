// make_training_songs: writes the training files and the song list from the song sources.
//
//   make_training_songs <songs folder> <resources folder>
//
// Writes <resources>/midi/<title> for every song, its voices placed on the keyboard's two
// octaves in one position (arrangement.h), <resources>/SongTitles.txt with the titles in order, and
// removes training files whose song is gone. Prints how each song was placed.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/songs/arrangement.h"
#include "tools/songs/song_library.h"
#include "tools/songs/training_writer.h"

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <songs folder> <resources folder>\n", argv[0]);
    return 2;
  }
  try {
    auto songs = songs::LoadSongs(argv[1]);
    std::filesystem::path resources = argv[2];
    std::filesystem::path midi = resources / "midi";
    std::filesystem::create_directories(midi);
    std::set<std::filesystem::path> written;
    for (const songs::Song& song : songs) {
      const songs::Arrangement placed = songs::Arrange(song);
      std::printf(
          "%s: position %d, melody %+d octaves, accompaniment %+d; %d notes rested, %d "
          "shortened; %d melody and %d accompaniment notes folded\n",
          song.title.c_str(), placed.position + 1, placed.melodyOctaves,
          placed.accompanimentOctaves, placed.restedNotes, placed.shortenedNotes,
          placed.foldedMelodyNotes, placed.foldedAccompanimentNotes);
      WriteText(midi / song.title, songs::TrainingText(placed.song));
      written.insert(midi / song.title);
    }
    for (const auto& entry : std::filesystem::directory_iterator(midi)) {
      if (!written.contains(entry.path())) {
        std::printf("removing %s: no song has that title\n", entry.path().c_str());
        std::filesystem::remove(entry.path());
      }
    }
    WriteText(resources / "SongTitles.txt", songs::TitlesText(songs));
    std::printf("wrote %zu training songs into %s\n", songs.size(), midi.c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_training_songs: %s\n", error.what());
    return 1;
  }
}
