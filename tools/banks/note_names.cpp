/*
 * Maps MIDI note numbers to sample names and to frequencies by plain arithmetic.
 */
#include "tools/banks/note_names.h"

#include <array>
#include <cmath>

namespace banks {

std::string NoteName(int midiNote) {
  static constexpr std::array<const char*, 12> kPitchClasses = {"c",  "c#", "d",  "d#", "e",  "f",
                                                                "f#", "g",  "g#", "a",  "a#", "b"};
  // For 61, 61 % 12 is 1 and 61 / 12 - 1 is 4, giving "c#4".
  return std::string(kPitchClasses[midiNote % 12]) + std::to_string(midiNote / 12 - 1);
}

double EqualTemperamentHz(int midiNote) {
  return 440.0 * std::exp2((midiNote - 69) / 12.0);
}

}  // namespace banks
