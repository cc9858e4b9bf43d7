#pragma once
// An imported song's band note, sounded by the training player at its time: the keyboard's bank
// plays it with no key, and a MIDI output gets its end after the note's length. Main thread only.

#include "engine/core/routine.h"
#include "instrument/core_audio.h"

namespace pianino {

// Run it as a routine of the player; `seconds` is the note's length at the player's tempo.
engine::Routine SoundBandNote(engine::Ref<CoreAudio> keyboard, int slot, float seconds);

}  // namespace pianino
