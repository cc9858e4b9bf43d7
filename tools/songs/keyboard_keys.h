#pragma once
// Where a training file's notes light on the keyboard the player shows: two octaves of keys,
// numbered 0 (the left octave's C) to 23 (the right octave's B).

namespace songs {

inline constexpr int kRightOctaveFirstKey = 12;

// The key that file note `midiNote` lights. The player folds a note into c2..b5 by whole
// octaves and shows both halves of that range on the same 24 keys, so c2..b2 and c4..b4 light
// the left octave, c3..b3 and c5..b5 the right one.
int KeyOf(int midiNote);

inline bool InRightOctave(int midiNote) {
  return KeyOf(midiNote) >= kRightOctaveFirstKey;
}

}  // namespace songs
