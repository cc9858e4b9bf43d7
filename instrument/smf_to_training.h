#pragma once
// Turns a read Standard MIDI File into a training song: the piano part's hands on channels 1
// (right) and 2 (left), every other part but the drums of channel 10 on the band's channel 17,
// the tempo map folded into the times. The training format keeps
// one tempo for a whole song, so the song is written at 1000 ticks a quarter and 60 quarters a
// minute, one tick a millisecond, whatever tempos the file changes through. Note numbers are
// written as the file has them; the training parser folds them into the keyboard's range.
// A note still sounding at the end of its track ends there. Any thread; no state.

#include <string>

#include "engine/base/result.h"
#include "instrument/piano_part.h"
#include "instrument/smf_reader.h"

namespace pianino {

// The training text, or why the file has nothing to train (no notes outside channel 10, or a
// song too long for the format's times).
engine::Result<std::string> SmfToTraining(const SmfFile& file);
// The same with the hands played by the given parts (indices into PartsOf(file)).
engine::Result<std::string> SmfToTraining(const SmfFile& file, const HandParts& hands);

}  // namespace pianino
