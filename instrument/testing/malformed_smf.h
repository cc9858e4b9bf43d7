#pragma once
// Files that are not well-formed Standard MIDI Files, each with the parts of the message it
// must get: what is wrong, in which chunk or track, at which byte. The header chunk takes bytes
// 0..13, so the first track chunk starts at byte 14 and its events at byte 22.

#include <string>
#include <vector>

#include "instrument/testing/smf_bytes.h"

namespace pianino::testing {

struct MalformedSmf {
  std::string name;
  Bytes bytes;
  std::vector<std::string> message;  // each must appear in the error
};

inline std::vector<MalformedSmf> MalformedSmfFiles() {
  const Bytes format0 = Header(0, 1, 480);
  return {
      {"wrong magic",
       Cat({{'R', 'I', 'F', 'F'}, Be32(4), {'W', 'A', 'V', 'E'}}),
       {"not a Standard MIDI File", "\"RIFF\" at byte 0"}},
      {"empty file", {}, {"not a Standard MIDI File", "begins with \"\" at byte 0"}},
      {"short header chunk",
       Cat({{'M', 'T', 'h', 'd'}, Be32(4), {0, 0, 0, 1}}),
       {"header chunk MThd at byte 0", "length is 4, shorter than the 6 bytes"}},
      {"header past the end",
       Cat({{'M', 'T', 'h', 'd'}, Be32(6), {0, 0, 0}}),
       {"header chunk MThd at byte 0", "length 6 runs past the end of the file at byte 11"}},
      {"format 2",
       Cat({Header(2, 1, 480), Track(kEndOfTrack)}),
       {"header chunk MThd at byte 0", "format 2 cannot be imported"}},
      {"division of zero",
       Cat({Header(0, 1, 0), Track(kEndOfTrack)}),
       {"header chunk MThd at byte 0", "division is 0"}},
      {"track past the end",
       Cat({format0, {'M', 'T', 'r', 'k'}, Be32(100), {0, 0x90, 60, 90}}),
       {"track 1 (MTrk at byte 14)", "length 100 runs past the end of the file at byte 26"}},
      {"track missing",
       Cat({Header(1, 2, 480), Track(kEndOfTrack)}),
       {"track 2", "announces 2 tracks, but the file ends at byte 26"}},
      {"bad variable-length number",
       Cat({format0, Track({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x90, 60, 90})}),
       {"track 1 (MTrk at byte 14)", "bad variable-length number at byte 22: longer than 4 bytes"}},
      {"number past the end of its track",
       Cat({format0, Track({0x00, 0x90, 60, 90, 0x81})}),
       {"track 1 (MTrk at byte 14)",
        "bad variable-length number at byte 26: it runs past the end of the track at byte 27"}},
      {"data byte with no status",
       Cat({format0, Track({0x00, 60, 90})}),
       {"track 1 (MTrk at byte 14)", "data byte 0x3C at byte 23 with no status"}},
      {"event cut off",
       Cat({format0, Track({0x00, 0x90, 60})}),
       {"track 1 (MTrk at byte 14)", "event at byte 23 runs past the end of the track at byte 25"}},
      {"tempo of two bytes",
       Cat({format0, Track(Cat({{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}, kEndOfTrack}))}),
       {"track 1 (MTrk at byte 14)", "tempo event at byte 23 has 2 data bytes, not 3"}},
      {"second track broken",
       Cat({Header(1, 2, 480), Track(kEndOfTrack), Track({0x00, 0xF4})}),
       {"track 2 (MTrk at byte 26)", "status byte 0xF4 at byte 35"}},
  };
}

}  // namespace pianino::testing
