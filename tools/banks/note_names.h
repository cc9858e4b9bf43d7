#pragma once
// The notes the keyboard sounds and the names its sample files carry.

#include <string>

namespace banks {

// MIDI notes a0..c8, the whole piano: a MIDI keyboard's notes beyond the screen's keys sound
// at their own pitch.
inline constexpr int kFirstNote = 21;
inline constexpr int kLastNote = 108;
inline constexpr int kNoteCount = kLastNote - kFirstNote + 1;
// c2..b5: four octaves, the two keyboard octaves of 24 keys each in either position.
inline constexpr int kFirstKeyboardNote = 36;
inline constexpr int kLastKeyboardNote = 83;

// "c", "c#", ..., "b" followed by the octave digit, where MIDI note 60 is "c4".
std::string NoteName(int midiNote);

// Equal temperament with A4 (MIDI 69) at 440 Hz.
double EqualTemperamentHz(int midiNote);

}  // namespace banks
