#include "app/instrument_scene/octave_layout.h"

namespace pianino {

namespace {

constexpr float kWhites = 7;
constexpr float kBlackHalfWidth = 0.29f;  // in white-key widths
constexpr float kBlackShare = 0.63f;      // of the keys' height, from the top

constexpr OctaveKey White(const char* note, int semitone, int index) {
  return {note, semitone, false, {index / kWhites, 0}, {(index + 1) / kWhites, 1}};
}

// `centre` in white-key widths from the octave's left edge: as on a piano, the pairs and the
// triple lean away from the gaps between them.
constexpr OctaveKey Black(const char* note, int semitone, float centre) {
  return {note,
          semitone,
          true,
          {(centre - kBlackHalfWidth) / kWhites, 1 - kBlackShare},
          {(centre + kBlackHalfWidth) / kWhites, 1}};
}

constexpr std::array<OctaveKey, 12> kKeys = {
    White("c", 0, 0),      White("d", 2, 1),     White("e", 4, 2),     White("f", 5, 3),
    White("g", 7, 4),      White("a", 9, 5),     White("b", 11, 6),    Black("c#", 1, 0.92f),
    Black("d#", 3, 2.08f), Black("f#", 6, 3.9f), Black("g#", 8, 5.0f), Black("a#", 10, 6.1f),
};

}  // namespace

const std::array<OctaveKey, 12>& OctaveKeys() {
  return kKeys;
}

}  // namespace pianino
