#pragma once
// Turns a read Standard MIDI File into a training song: every track and channel merged, the
// drums of channel 10 dropped, the tempo map folded into the times. The training format keeps
// one tempo for a whole song, so the song is written at 1000 ticks a quarter and 60 quarters a
// minute, one tick a millisecond, whatever tempos the file changes through. Note numbers are
// written as the file has them; the training parser folds them into the keyboard's range.
// A note still sounding at the end of its track ends there. Any thread; no state.

#include <string>

#include "engine/base/result.h"
#include "instrument/smf_reader.h"

namespace pianino {

// The training text, or why the file has nothing to train (no notes outside channel 10, or a
// song too long for the format's times).
engine::Result<std::string> SmfToTraining(const SmfFile& file);

}  // namespace pianino
