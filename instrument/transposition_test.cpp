/*
 * Checks Transpose on short songs given as bare note indices, comparing the moved indices in their
 * original order.
 */
#include "instrument/transposition.h"

#include <gtest/gtest.h>

namespace pianino {
namespace {

std::vector<Staff> Notes(std::initializer_list<int> indices) {
  std::vector<Staff> notes;
  // Only the index varies; the other fields are fixed filler that Transpose does not read.
  for (const int index : indices) notes.push_back({0, index, 1, 90, 1});
  return notes;
}

std::vector<int> Indices(const std::vector<Staff>& notes) {
  std::vector<int> indices;
  for (const Staff& staff : notes) indices.push_back(staff.note);
  return indices;
}

// In the stray note's case three of four notes are at 24 or above, so the range is 24..47: 5 moves
// to 6, then folds up through 18 to 30.
TEST(TranspositionTest, NotesMoveAndFoldIntoThePositionHoldingMostOfTheSong) {
  struct Case {
    const char* what;
    std::initializer_list<int> song;
    int semitones;
    std::vector<int> moved;
  } cases[] = {
      {"up inside the first position", {0, 4, 7}, 2, {2, 6, 9}},
      {"down past its bottom folds an octave up", {0, 4, 7}, -3, {9, 1, 4}},
      {"up past its top folds an octave down", {12, 19, 23}, 6, {18, 13, 17}},
      {"the second position, down past its bottom", {24, 28, 31}, -6, {30, 22 + 12, 25}},
      {"a stray note of the other position joins the song's", {24, 28, 31, 5}, 1, {25, 29, 32, 30}},
      {"not moved", {0, 30}, 0, {0, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Staff> notes = Notes(c.song);
    Transpose(notes, c.semitones);
    EXPECT_EQ(Indices(notes), c.moved);
  }
}

}  // namespace
}  // namespace pianino
