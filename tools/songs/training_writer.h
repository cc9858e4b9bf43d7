#pragma once
// Writing a song as the training file the song list plays.

#include <string>

#include "tools/songs/song.h"

namespace songs {

// Lowest and highest file note the keyboard's four octaves hold (c2, b5).
inline constexpr int kLowestNote = 36;
inline constexpr int kHighestNote = 83;

// The header "480 0 <tempo> <beats per bar>", then a line per note-on and note-off in time
// order, ending with LF. At one instant note-offs come first, so that a repeated pitch ends
// before it starts again, and the melody's note-ons come before the accompaniment's, so that
// they light first. Throws std::runtime_error naming the song when a note lies outside c2..b5
// or both voices sound one pitch at once (the player pairs a note-on with the next note-off
// of its pitch, whatever the voice).
std::string TrainingText(const Song& song);

}  // namespace songs
