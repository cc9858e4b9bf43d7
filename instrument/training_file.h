#pragma once
// The training text format: a header line "cif delta bpm acc", then event lines such as
// "480 On ch=1 n=60 v=90" and "960 Off ch=1 n=60 v=0". A note starts on a note-on line whose
// velocity text is not "0" and ends on the first later line of the same note text that is a
// note-off or a note-on with velocity "0"; the channel plays no part in the pairing.
//
// TrainingFile indexes the lines once: one pass from the end finds every note's end, where a
// forward scan per note costs O(n^2); the player still walks the lines one by one to pace its
// progress. Numbers past the range of int make the file malformed.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace pianino {

// The channels of a training song's notes: the right hand (the melody of the songs that ship),
// the left hand (their accompaniment), and the band of an imported song, which sounds by itself
// at its time and is never waited for. The band's lies beyond the sixteen of a MIDI file, so
// that a training file written with a MIDI file's own channels has no band.
inline constexpr int kRightHandChannel = 1;
inline constexpr int kLeftHandChannel = 2;
inline constexpr int kBandChannel = 17;

// One note of a training song.
struct Staff {
  float start_time;  // seconds from the start of the song
  int note;          // 0..47: 0..23 lie in keyboard octave 1, 24..47 in octave 2
  float duration;    // seconds from note-on to note-off
  int velocity;
  int channel;
  bool operator==(const Staff&) const = default;
};

struct TrainingHeader {
  int cif;    // ticks per quarter note
  int delta;  // stored only
  int bpm;    // quarter notes per minute, one tempo for the whole song
  int acc;    // stored only
};

// Seconds per tick, computed in single precision in the order the songs were timed with:
// ((1 / (cif * bpm / 60000)) / 1000).
float ClockToMillisecondsRatio(int clockInFrame, int bpm);

// Folds a file note into 0..47 by whole octaves: file notes 36..83 map to 0..47 unchanged.
int GetNoteId(int id);

// The progress shown at line i of n: i / n * 100 in single precision, halves to even.
int LoadingPercent(int line, int lineCount);

class TrainingFile {
 public:
  // Splits `text` at LF (a trailing LF leaves an empty last line, which counts) and indexes it.
  // Fails with a message naming the 1-based line when the header has fewer than four integers,
  // an event line lacks its time, note, channel or velocity, or a number is out of range.
  static engine::Result<TrainingFile> Index(std::string_view text);

  const TrainingHeader& header() const { return header_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }

  // The note that line `line` starts, timed with `ratio` seconds per tick; none when the line
  // starts no note or the note never ends.
  std::optional<Staff> NoteStartingAt(int line, float ratio) const;

 private:
  struct Event {
    bool starts = false;  // a note-on whose velocity text is not "0"
    int time = 0;
    int note = 0;
    int velocity = 0;
    int channel = 0;
    int end = -1;  // the line of the event that ends the note it starts, -1 for none
  };

  TrainingHeader header_{};
  std::vector<Event> lines_;  // lines that are not events start nothing
};

}  // namespace pianino
