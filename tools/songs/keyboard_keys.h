#pragma once
// Where a training file's notes light on the keyboard the player shows: two octaves of keys,
// numbered 0 (the left octave's C) to 23 (the right octave's B), in one of two positions.

namespace songs {

inline constexpr int kRightOctaveFirstKey = 12;
inline constexpr int kKeysShown = 24;

// The key that file note `midiNote` lights. The player folds a note into c2..b5 by whole
// octaves and shows each half of that range, a position, on the same 24 keys: c2..b3 in the
// first position, c4..b5 in the second; c2..b2 and c4..b4 light the left octave, c3..b3 and
// c5..b5 the right one.
int KeyOf(int midiNote);

// 0 for the first position (c2..b3), 1 for the second (c4..b5), after the player's folding.
int PositionOf(int midiNote);

// The lowest file note of a position.
int PositionLowestNote(int position);

inline bool InRightOctave(int midiNote) {
  return KeyOf(midiNote) >= kRightOctaveFirstKey;
}

}  // namespace songs
