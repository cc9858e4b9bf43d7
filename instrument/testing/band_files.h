#pragma once
// Standard MIDI Files of a band, built byte by byte: what a player downloads, with the piano part
// among other instruments, for the tests of choosing the hands.

#include "instrument/testing/smf_bytes.h"

namespace pianino::testing {

// `count` quarter notes of `note` on `channel`, one after another.
inline Bytes Quarters(int channel, int note, int count) {
  Bytes events;
  for (int i = 0; i < count; ++i) {
    events = Cat({events, NoteOn(0, channel, note, 90), NoteOff(480, channel, note)});
  }
  return events;
}

// A piano (program 0) playing C5 E5 G5 and a guitar (program 25) strumming twice as many notes.
inline Bytes PianoAndGuitar() {
  return Format1(
      {Cat({TrackName("Song"), Program(0, 0, 0), Quarters(0, 72, 1), Quarters(0, 76, 1),
            Quarters(0, 79, 1)}),
       Cat({TrackName("Guitar"), Program(0, 1, 25), Quarters(1, 55, 3), Quarters(1, 52, 3)})});
}

// The left hand's track first, the right hand's second, named so and setting no program, and a
// drum track.
inline Bytes TwoPianoTracks() {
  return Format1({Cat({TrackName("Left Hand"), Quarters(0, 48, 2), Quarters(0, 43, 2)}),
                  Cat({TrackName("Right Hand"), Quarters(1, 76, 2), Quarters(1, 74, 2)}),
                  Cat({TrackName("Drums"), Quarters(9, 36, 8)})});
}

// One piano track, both hands on one channel: C3 under E4, then G2 under D5.
inline Bytes BothHandsOnOneChannel() {
  return Format0(
      Cat({TrackName("Etude"), Program(0, 0, 0), NoteOn(0, 0, 48, 70), NoteOn(0, 0, 64, 90),
           NoteOff(480, 0, 48), NoteOff(0, 0, 64), NoteOn(0, 0, 43, 70), NoteOn(0, 0, 74, 90),
           NoteOff(480, 0, 43), NoteOff(0, 0, 74)}));
}

// A flute (program 73) with the melody over drums: no piano in the band.
inline Bytes FluteMelody() {
  return Format1(
      {Cat({TrackName("Flute"), Program(0, 2, 73), Quarters(2, 79, 2), Quarters(2, 81, 2)}),
       Cat({TrackName("Kit"), Quarters(9, 38, 6)})});
}

}  // namespace pianino::testing
