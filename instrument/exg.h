#pragma once
// Exg: the training data, one per process. The parser fills it and the player reads it; the
// header values and the notes of the last song stay until the next parse empties them.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "instrument/training_file.h"

namespace pianino {

struct Exg {
  static inline std::int32_t cif = 0;          // ticks per quarter note of the last file parsed
  static inline std::int32_t delta = 0;        // stored only
  static inline std::int32_t bpm = 0;          // quarter notes per minute
  static inline std::int32_t acc = 0;          // stored only
  static inline std::vector<Staff> midi_list;  // the notes being trained, by start time
  // The song titles, row number = index; each also names its resource "midi/" + title.
  static inline std::vector<std::string> ListOfMidiFile;
};

}  // namespace pianino
