/*
 * Checks note names and frequencies against a fixed table that covers both ends of the keyboard.
 */
#include "tools/banks/note_names.h"

#include <gtest/gtest.h>

namespace banks {
namespace {

TEST(NoteNamesTest, NamesAndPitchesOfKeyboardNotes) {
  struct Case {
    int midiNote;
    const char* name;
    double hz;
  };
  const Case cases[] = {
      {36, "c2", 65.406}, {37, "c#2", 69.296},  {49, "c#3", 138.591}, {60, "c4", 261.626},
      {69, "a4", 440.0},  {70, "a#4", 466.164}, {83, "b5", 987.767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NoteName(c.midiNote), c.name);
    // The table's frequencies are rounded to three decimals, which the tolerance allows for.
    EXPECT_NEAR(EqualTemperamentHz(c.midiNote), c.hz, 0.001);
  }
}

}  // namespace
}  // namespace banks
