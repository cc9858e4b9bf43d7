#pragma once
// Reading the note notation of the song sources in assets/songs (see its README).

#include <string>
#include <string_view>

#include "tools/songs/song.h"

namespace songs {

// Throws std::runtime_error with "<sourceName>:<line>: <what is wrong>" for any fault,
// including a bar whose notes do not fill the meter.
Song ParseSong(std::string_view text, const std::string& sourceName);

// One note token such as "c#4", "bb3/8.", "r/2" or "e5/4+16"; `ticks` is the length in force,
// which a token without a length keeps. Returns the note; throws std::invalid_argument.
Note ParseNoteToken(std::string_view token, int& ticks);

}  // namespace songs
