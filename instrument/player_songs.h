#pragma once
// PlayerSongs: the songs the player brought as Standard MIDI Files, kept as training files
// "<title>.txt" in the folder "midi" of the private data folder, which is the resource root of
// "midi/" after the program's own songs. An import reads, converts and stores a file under a
// title of its own (the first track's name, else the file's name; " (2)" and so on when a song
// already has it); a file that cannot be imported stores nothing. Main thread only.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/result.h"

namespace pianino {

class PlayerSongs {
 public:
  static constexpr const char* FOLDER = "midi";
  static constexpr const char* EXTENSION = ".txt";

  static std::filesystem::path Folder();
  // Makes the player's songs load as "midi/<title>", after the songs that ship.
  static void AddResourceRoot();
  // Deletes what an import stopped midway (the process killed) left; for the start.
  static void RemoveUnfinishedImport();
  // The titles, sorted.
  static std::vector<std::string> Titles();

  // Imports `midiFile`: the new song's title, or an error naming the file and what is wrong
  // with it. Logs either way.
  static engine::Result<std::string> Import(const std::filesystem::path& midiFile);
  // Deletes a song; false (and a logged error) when it could not be.
  static bool Remove(const std::string& title);

  // Raised with the title of each song imported.
  static inline engine::Event<const std::string&> onImported;
};

}  // namespace pianino
