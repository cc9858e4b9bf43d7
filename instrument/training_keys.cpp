/*
 * Plans a song group by group, carrying the keyboard's position from each group into the next.
 * Plan and Refold share PlanFrom and differ only in whether the first group may move the keyboard.
 */
#include "instrument/training_keys.h"

#include <algorithm>

namespace pianino {

namespace {

constexpr int kKeysPerPosition = 24;
constexpr int kOctave = 12;

}  // namespace

int TrainingKeys::PositionOf(int note) {
  return note < kKeysPerPosition ? 1 : 2;
}

// Note 40 in octave 1 goes 40, 28, 16; note 12 in octave 2 starts at -12 and rises to 0.
int TrainingKeys::Fold(int note, int octave) {
  int key = note - kKeysPerPosition * (octave - 1);
  while (key < 0) key += kOctave;
  while (key >= kKeysPerPosition) key -= kOctave;
  return key;
}

void TrainingKeys::Plan(const std::vector<Staff>& notes, int from, int octave) {
  PlanFrom(notes, from, octave, true);
}

void TrainingKeys::Refold(const std::vector<Staff>& notes, int first, int octave) {
  PlanFrom(notes, first, octave, false);
}

void TrainingKeys::PlanFrom(const std::vector<Staff>& notes, int from, int octave,
                            bool firstMoves) {
  const int count = static_cast<int>(notes.size());
  // Resizing keeps the entries before `from`.
  planned_.resize(count);
  // Only neighbours are compared, so notes that start together must be adjacent.
  for (int first = std::max(from, 0); first < count;) {
    int end = first + 1;
    while (end < count && notes[end].start_time == notes[first].start_time) ++end;
    const int position = PositionOf(notes[first].note);
    const bool oneSide =
        std::all_of(notes.begin() + first, notes.begin() + end,
                    [&](const Staff& n) { return PositionOf(n.note) == position; });
    const int before = octave;
    // `before` is taken above this line, while `octave` still holds the previous group's position.
    if (oneSide && (firstMoves || first > from)) octave = position;
    for (int i = first; i < end; ++i) planned_[i] = {Fold(notes[i].note, octave), octave, before};
    first = end;
  }
}

TrainingKeys::Note TrainingKeys::Planned(int index) const {
  return index >= 0 && index < static_cast<int>(planned_.size()) ? planned_[index] : Note{};
}

}  // namespace pianino
