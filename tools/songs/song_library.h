#pragma once
// The app's fifty songs: their sources in assets/songs and what is made from them.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/songs/song.h"

namespace songs {

// Every *.song file of the folder, in file-name order, which is the song list's order. Throws
// std::runtime_error for a source that does not parse or a title used twice.
std::vector<Song> LoadSongs(const std::filesystem::path& songsFolder);

// The song list's titles resource: one title per line, LF after each.
std::string TitlesText(const std::vector<Song>& songs);

}  // namespace songs
