/*
 * Folds a note into the file range first, so its position and key are the quotient and remainder
 * of one offset divided by 24.
 */
#include "tools/songs/keyboard_keys.h"

#include "tools/songs/training_writer.h"

namespace songs {
namespace {

constexpr int kOctave = 12;

int Folded(int midiNote) {
  while (midiNote < kLowestNote) midiNote += kOctave;
  while (midiNote > kHighestNote) midiNote -= kOctave;
  return midiNote;
}

}  // namespace

int KeyOf(int midiNote) {
  // Note 84 folds to 72, 36 above the lowest note: key 12.
  return (Folded(midiNote) - kLowestNote) % kKeysShown;
}

int PositionOf(int midiNote) {
  return (Folded(midiNote) - kLowestNote) / kKeysShown;
}

int PositionLowestNote(int position) {
  return kLowestNote + position * kKeysShown;
}

}  // namespace songs
