/*
 * Shifts a song's notes in place, choosing the target position from the notes before any of them
 * moves.
 */
#include "instrument/transposition.h"

#include <algorithm>

namespace pianino {
namespace {

constexpr int kKeysInAPosition = 24;

}  // namespace

void Transpose(std::vector<Staff>& notes, int semitones) {
  if (semitones == 0 || notes.empty()) return;
  const auto upper = std::count_if(notes.begin(), notes.end(), [](const Staff& staff) {
    return staff.note >= kKeysInAPosition;
  });
  // A tie goes to the lower position: of {0, 30} one note is upper, and 2 is not above 2.
  const int lowest = 2 * upper > static_cast<long>(notes.size()) ? kKeysInAPosition : 0;
  const int highest = lowest + kKeysInAPosition - 1;
  for (Staff& staff : notes) {
    int note = staff.note + semitones;
    while (note < lowest) note += 12;
    while (note > highest) note -= 12;
    staff.note = note;
  }
}

}  // namespace pianino
