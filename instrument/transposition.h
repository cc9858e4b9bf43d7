#pragma once
// Moving a training song by semitones. Each note moves, then folds by whole octaves into the
// keyboard position (0..23 or 24..47) that held most of the song's notes, so that a song
// arranged in one position stays in it whatever its key.

#include <vector>

#include "instrument/training_file.h"

namespace pianino {

inline constexpr int kLowestTransposition = -6;
inline constexpr int kHighestTransposition = 6;

// The notes' indices (Staff::note, 0..47) moved by `semitones`.
void Transpose(std::vector<Staff>& notes, int semitones);

}  // namespace pianino
