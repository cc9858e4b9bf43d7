#pragma once
// Where an octave's twelve keys lie in the octave's rectangle, as on a piano: seven white keys
// side by side and five narrower black ones over their upper part. The keyboard and the help
// window's picture of it both draw from this table, so that they cannot disagree.

#include <array>

#include "engine/ui/geometry.h"

namespace pianino {

struct OctaveKey {
  const char* note;  // "c", "c#", ... as the keys' objects are named
  int semitone;      // from the octave's C
  bool black;
  engine::Point anchorMin, anchorMax;  // in the octave's rectangle
};

// White keys first: later siblings draw over and are hit before earlier ones, so black keys
// made in this order stay on top.
const std::array<OctaveKey, 12>& OctaveKeys();

}  // namespace pianino
