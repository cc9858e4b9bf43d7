#pragma once
// SongClock: where the training stands in song seconds: the current group's time while it is
// lit, and before it lights a time that closes the gap from the previous group as the spacing
// runs out, so that what scrolls with the song moves smoothly whatever the tempo.
// Main thread only.

#include "instrument/core_midi.h"

namespace pianino {

// The song's time at the current group of `midi`; 0 when no song trains.
float SongClock(const CoreMidi& midi);

}  // namespace pianino
