#pragma once
// PlayerSongs: the songs the player brought as Standard MIDI Files, kept as training files
// "<title>.txt" in the folder "midi" of the private data folder, which is the resource root of
// "midi/" after the program's own songs. An import reads, converts and stores a file under a
// title of its own (the first track's name, else the file's name; " (2)" and so on when a song
// already has it); a file that cannot be imported stores nothing. The file itself is kept as
// "sources/<title>.mid" in that folder (out of the resources' way), so that the player can choose
// which of its parts each hand plays; the choice is kept in the settings store under
// "songHands_<title>". Where the file was imported from is noted as "sources/<title>.origin", so
// that importing the same file again replaces that song, under its title, rather than adding
// another. Main thread only.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/result.h"
#include "instrument/piano_part.h"

namespace pianino {

class PlayerSongs {
 public:
  static constexpr const char* FOLDER = "midi";
  static constexpr const char* EXTENSION = ".txt";
  static constexpr const char* SOURCES = "sources";
  static constexpr const char* SOURCE_EXTENSION = ".mid";
  static constexpr const char* ORIGIN_EXTENSION = ".origin";
  static constexpr const char* HANDS_KEY = "songHands_";  // + title: "<right> <left>" parts

  static std::filesystem::path Folder();
  // Makes the player's songs load as "midi/<title>", after the songs that ship.
  static void AddResourceRoot();
  // Deletes what an import stopped midway (the process killed) left; for the start.
  static void RemoveUnfinishedImport();
  // The titles, sorted.
  static std::vector<std::string> Titles();

  // Imports `midiFile`: the song's title (the earlier import's when it replaces one), or an
  // error naming the file and what is wrong with it. Logs either way.
  static engine::Result<std::string> Import(const std::filesystem::path& midiFile);
  // Deletes a song, its kept file and its hands; false (and a logged error) when it could not be.
  static bool Remove(const std::string& title);

  // The parts of the song's kept file; none for a song whose file is not kept.
  static std::vector<SmfPart> Parts(const std::string& title);
  // The parts the song's hands play: the player's choice, else the one made at import.
  static HandParts Hands(const std::string& title);
  // Writes the song again with its hands played by `hands`, and keeps the choice. False (and a
  // logged error) when the song's kept file cannot be read or the song cannot be written.
  static bool SetHands(const std::string& title, const HandParts& hands);

  // Raised with the title of each song imported, also of one that replaced an earlier import.
  static inline engine::Event<const std::string&> onImported;
  // The title of the song imported last in this run (also before any list was there to hear of
  // it); empty when none was.
  static inline std::string lastImported;
};

}  // namespace pianino
