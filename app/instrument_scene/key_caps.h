#pragma once
// The computer key that plays each piano key, as printed on its keycap, read off the
// instrument's own map so that what the help shows is what plays.

#include <array>

#include "instrument/core_audio.h"

namespace pianino {

// Indexed by piano key, 0 to CoreAudio::kKeyCount - 1; a key no computer key plays has '\0'.
std::array<char, CoreAudio::kKeyCount> KeyCaps();

}  // namespace pianino
