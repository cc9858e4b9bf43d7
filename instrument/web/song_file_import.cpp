// The web build's song import: the page's file picker and drops on the page
// (song_file_import.js) leave the chosen Standard MIDI Files in kImportFolder and call
// pianino_import_song_files, which imports each as a file dropped on the desktop's window is,
// tells the player of a file that cannot be, and lets the files go.
#include <emscripten/emscripten.h>

#include <filesystem>
#include <system_error>

#include "instrument/player_songs.h"

namespace pianino {

namespace {

constexpr const char* kImportFolder = "/tmp/song-import";

// The log is out of sight in a page.
EM_JS(void, TellPlayer, (const char* message), { alert(UTF8ToString(message)); });

}  // namespace

}  // namespace pianino

extern "C" EMSCRIPTEN_KEEPALIVE void pianino_import_song_files() {
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(pianino::kImportFolder, failed)) {
    const auto title = pianino::PlayerSongs::Import(entry.path());
    if (!title) pianino::TellPlayer(title.error().message.c_str());
    std::filesystem::remove(entry.path(), failed);
  }
}
