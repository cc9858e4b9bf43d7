// Where a training song's notes light: a group in the other octave position moves the keyboard,
// a group in both positions folds into the keyboard's.
#include "instrument/training_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace pianino {
namespace {

TEST(TrainingKeysTest, FoldKeepsANoteOfThePositionAndMovesOthersByWholeOctaves) {
  struct Case {
    int note, octave, key;
  };
  const Case cases[] = {
      {0, 1, 0},   {23, 1, 23}, {24, 2, 0},  {47, 2, 23},  // inside the position
      {24, 1, 12}, {36, 1, 12}, {47, 1, 23},  // above position 1: an octave or two down
      {23, 2, 11}, {12, 2, 0},  {0, 2, 0},    // below position 2: up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("note " + std::to_string(c.note) + " in octave " + std::to_string(c.octave));
    EXPECT_EQ(TrainingKeys::Fold(c.note, c.octave), c.key);
    EXPECT_EQ(TrainingKeys::Fold(c.note, c.octave) % 12, c.note % 12) << "the same pitch class";
  }
}

Staff Note(float start, int note) {
  return {start, note, 0.5f, 90, 1};
}

TEST(TrainingKeysTest, GroupsMoveTheKeyboardOrFoldIntoIt) {
  // High, low, both positions (in position 1), high, both positions (in position 2).
  const std::vector<Staff> notes = {Note(0, 40), Note(1, 12), Note(2, 14), Note(2, 43),
                                    Note(3, 30), Note(4, 10), Note(4, 28)};
  TrainingKeys plan;
  plan.Plan(notes, 0, 1);
  const int keys[] = {16, 12, 14, 19, 6, 10, 4};
  const int octaves[] = {2, 1, 1, 1, 2, 2, 2};
  const int before[] = {1, 2, 1, 1, 1, 2, 2};
  for (int i = 0; i < static_cast<int>(notes.size()); ++i) {
    SCOPED_TRACE("note " + std::to_string(i));
    EXPECT_EQ(plan.KeyOf(i), keys[i]);
    EXPECT_EQ(plan.OctaveOf(i), octaves[i]);
    EXPECT_EQ(plan.OctaveBefore(i), before[i]);
  }
  EXPECT_EQ(plan.KeyOf(static_cast<int>(notes.size())), -1);

  // Planned again from the mixed group with the keyboard moved up meanwhile: it folds down into
  // position 2 now, and what came before stays.
  plan.Plan(notes, 2, 2);
  EXPECT_EQ(plan.KeyOf(0), 16);
  EXPECT_EQ(plan.KeyOf(2), 2);   // D3 up into position 2
  EXPECT_EQ(plan.KeyOf(3), 19);  // G5 as it is
  EXPECT_EQ(plan.OctaveOf(2), 2);

  // The keyboard moved back down while the high group lit: it stays there, folded, and the next
  // high group moves up again.
  plan.Refold(notes, 4, 1);
  EXPECT_EQ(plan.KeyOf(4), 18);  // index 30 down an octave
  EXPECT_EQ(plan.OctaveOf(4), 1);
  EXPECT_EQ(plan.OctaveOf(5), 1) << "a group in both positions stays where the keyboard is";
}

}  // namespace
}  // namespace pianino
