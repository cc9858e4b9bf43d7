#pragma once
// The computer key that plays each piano key, as the machine's layout prints it on its cap, read
// off the instrument's own map of places so that what the help shows is what plays.

#include <array>
#include <string>

#include "instrument/core_audio.h"

namespace pianino {

// Indexed by piano key, 0 to CoreAudio::kKeyCount - 1; a key no computer key plays has "".
std::array<std::string, CoreAudio::kKeyCount> KeyCaps();

}  // namespace pianino
