#pragma once
// A take's file handed to the player: on the desktop its folder opens in whatever the system
// shows folders with; in a page, which has no folders to show, the browser downloads the WAV
// under its own name. Main thread only. Gives whether it could.

#include <filesystem>

namespace pianino {

bool ShowTakeFile(const std::filesystem::path& file);

}  // namespace pianino
