/*
 * Folds a note by octaves into the file range, then wraps that onto 24 keys: 84 becomes 72, key
 * 12.
 */
#include "tools/songs/keyboard_keys.h"

#include "tools/songs/training_writer.h"

namespace songs {

int KeyOf(int midiNote) {
  constexpr int kOctave = 12;
  constexpr int kKeysShown = 2 * kOctave;
  while (midiNote < kLowestNote) midiNote += kOctave;
  while (midiNote > kHighestNote) midiNote -= kOctave;
  return (midiNote - kLowestNote) % kKeysShown;
}

}  // namespace songs
