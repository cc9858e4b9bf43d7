#pragma once
// The piano part of an imported Standard MIDI File. A file holds a band: each track's notes on
// each channel are a part, and only the piano's hands are trained. The parts whose program is a
// piano or whose track's name says so are the piano part; in a file with none, the one or two
// parts with the most notes in the piano's range. Of two, the one named for the right hand, or
// else the higher, is the right hand; a lone part named for one hand takes that hand beside the
// other part with the most piano notes, and a lone part that plays low and high notes at once is
// both hands, split at middle C. The drums of channel 10 are no part. Any thread; no state.

#include <string>
#include <vector>

#include "instrument/smf_reader.h"

namespace pianino {

struct SmfPart {
  int track = 0;          // index into SmfFile::tracks
  int channel = 0;        // 0..15
  std::string name;       // the track's name, as stored
  int program = -1;       // the part's first program, -1 when it sets none
  int notes = 0;          // its note-ons
  int pianoNotes = 0;     // those within the piano's 88 keys
  int medianNote = 0;     // of its note-ons
  bool twoHands = false;  // a note below middle C sounds with one from middle C up
};

// The parts with notes, by track and then channel.
std::vector<SmfPart> PartsOf(const SmfFile& file);

// Which part each hand plays, as indices into PartsOf's parts; kNone for a hand that plays
// nothing. Both hands on one part split it at middle C.
struct HandParts {
  static constexpr int kNone = -1;
  int right = kNone;
  int left = kNone;
  bool operator==(const HandParts&) const = default;
};

HandParts ChooseHands(const std::vector<SmfPart>& parts);

// The hand a note of part `part` is played by under `hands`: kRightHandChannel,
// kLeftHandChannel, or kBandChannel for the accompaniment.
int HandChannelOf(const HandParts& hands, int part, int note);

}  // namespace pianino
