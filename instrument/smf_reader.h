#pragma once
// A reader of Standard MIDI Files (formats 0 and 1): the header chunk, then each track's events
// with running status, keeping what a training song needs: notes, tempo changes, program
// changes and the tracks' names. Other events (controllers, system exclusive, other meta events)
// are read past; chunks of other types are skipped, as the format asks of readers.
//
// A malformed file fails with one message naming the chunk or track and the byte offset of the
// fault, such as "track 2 (MTrk at byte 58): bad variable-length number at byte 71".
// Any thread; no state.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace pianino {

struct SmfNote {
  std::int64_t tick;  // from the start of the song
  int channel;        // 0..15 (channel 10 of the players' numbering is 9)
  int note;           // 0..127
  int velocity;       // 0 on a note-off, or on a note-on that stands for one
  bool on;            // note-on with a velocity above 0
};

struct SmfTempo {
  std::int64_t tick;
  std::int64_t microsecondsPerQuarter;
};

struct SmfProgram {
  std::int64_t tick;
  int channel;  // 0..15
  int program;  // 0..127 (0..7 are the pianos)
};

struct SmfTrack {
  std::vector<SmfNote> notes;        // in file order
  std::vector<SmfProgram> programs;  // in file order
  std::string name;                  // its first name event, as stored; empty when none
  std::int64_t endTick = 0;          // the tick of its last event (the end-of-track event, if any)
};

struct SmfFile {
  int format = 0;  // 0 or 1
  // Ticks per quarter note, or, when framesPerSecond is set, ticks per SMPTE frame.
  int ticksPerQuarter = 0;
  int framesPerSecond = 0;  // 24, 25, 29 (29.97 drop-frame) or 30 for SMPTE timing; 0 otherwise
  std::string name;         // the first track's name event, as stored (no encoding known)
  std::vector<SmfTempo> tempos;  // from every track, in file order
  std::vector<SmfTrack> tracks;
};

engine::Result<SmfFile> ReadSmf(std::span<const unsigned char> bytes);

}  // namespace pianino
