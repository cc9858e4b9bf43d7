#pragma once
// The notes the keyboard sounds and the names its sample files carry.

#include <string>

namespace banks {

// MIDI notes c2..b5: four octaves, the two keyboard octaves of 24 keys each.
inline constexpr int kFirstNote = 36;
inline constexpr int kLastNote = 83;
inline constexpr int kNoteCount = kLastNote - kFirstNote + 1;

// "c", "c#", ..., "b" followed by the octave digit, where MIDI note 60 is "c4".
std::string NoteName(int midiNote);

// Equal temperament with A4 (MIDI 69) at 440 Hz.
double EqualTemperamentHz(int midiNote);

}  // namespace banks
