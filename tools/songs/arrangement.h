#pragma once
// Placing a song's two voices on the two octaves the keyboard shows. The player shows one of
// two positions of 24 keys at a time, so a song keeps to one position, and the octave a voice
// is written in decides which half of the keyboard it lights; a learner should find the melody
// on the right half and the accompaniment on the left, never right of the melody.

#include <vector>

#include "tools/songs/song.h"

namespace songs {

// A note of a voice with the ticks it starts and ends at; rests are left out.
struct TimedNote {
  int start;
  int end;
  int midiNote;
};

std::vector<TimedNote> Timeline(const Voice& voice);

struct Arrangement {
  Song song;
  int melodyOctaves = 0;  // how far each voice moved, up when positive
  int accompanimentOctaves = 0;
  int position = 0;     // 0 for c2..b3, 1 for c4..b5
  int restedNotes = 0;  // accompaniment notes that gave way to the melody
  int shortenedNotes = 0;
  int foldedMelodyNotes = 0;  // notes moved an octave more than their voice to stay in position
  int foldedAccompanimentNotes = 0;
};

// Puts the whole song in one position and moves each voice by a whole number of octaves,
// trying every placement and keeping the best by, in this order: the fewest melody notes
// folded; the most melody notes in the right octave; the fewest accompaniment notes rested;
// the most accompaniment notes in the left octave; the fewest accompaniment notes folded; the
// fewest notes shortened; the shortest moves, the melody up and the accompaniment down. A note
// that its voice's move leaves outside the position is folded into it by whole octaves, so
// intervals within a voice stay wherever its range allows. An accompaniment note that would
// sound on the key of a melody note sounding with it, or right of it, gives way: it ends where
// that melody note starts, or rests when the melody note sounds already.
Arrangement Arrange(const Song& song);

}  // namespace songs
