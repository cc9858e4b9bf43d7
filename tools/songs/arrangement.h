#pragma once
// Placing a song's two voices on the two octaves the keyboard shows. The player folds every
// note onto 24 keys, so the octave a voice is written in decides which half of the keyboard it
// lights; a learner should find the melody on the right half and the accompaniment on the
// left, never right of the melody.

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
  int restedNotes = 0;  // accompaniment notes that gave way to the melody
  int shortenedNotes = 0;
};

// Moves each voice by a whole number of octaves within c2..b5, trying every placement and
// keeping the best by, in this order: no pitch in both voices at once; the most melody notes
// in the right octave; the fewest accompaniment notes rested; the fewest keys the voices light
// together; the most accompaniment notes in the left octave; the fewest notes shortened; the
// shortest moves, the melody up and the accompaniment down. An accompaniment note that would
// sound on a key right of a melody note gives way: it ends where that melody note starts, or
// rests when the melody note sounds already. Intervals within a voice stay. Throws
// std::runtime_error naming the song when a voice spans more than c2..b5.
Arrangement Arrange(const Song& song);

}  // namespace songs
