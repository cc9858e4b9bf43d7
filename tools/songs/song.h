#pragma once
// A training song as its source file writes it: a title, a tempo and up to two voices.

#include <string>
#include <vector>

namespace songs {

// Clock resolution of the training files: ticks per quarter note. 480 divides evenly into
// every note value the sources use, triplets and sixty-fourths included.
inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kTicksPerWhole = 4 * kTicksPerQuarter;

struct Note {
  int midiNote;  // -1 for a rest
  int ticks;     // length
};

struct Voice {
  int channel;   // 1 the melody, 2 the accompaniment
  int velocity;  // one for the whole voice
  std::vector<Note> notes;
};

struct Song {
  std::string title;          // the training resource's name: any UTF-8 but '/' and line breaks
  int tempo = 0;              // quarter notes per minute
  int beatsPerBar = 0;        // the meter's upper figure
  std::vector<Voice> voices;  // the melody first
};

}  // namespace songs
