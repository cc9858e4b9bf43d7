#pragma once
// Standard MIDI Files built byte by byte in a test: a header chunk, track chunks around event
// bytes, and the variable-length numbers of delta times, so that each fixture shows the bytes
// its case is about.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace pianino::testing {

using Bytes = std::vector<unsigned char>;

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline Bytes Be32(std::uint32_t value) {
  return {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
          static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
}

// A delta time: seven bits a byte, the top bit set on all but the last.
inline Bytes Vlq(std::uint32_t value) {
  Bytes bytes{static_cast<unsigned char>(value & 0x7F)};
  while (value >>= 7)
    bytes.insert(bytes.begin(), static_cast<unsigned char>(0x80 | (value & 0x7F)));
  return bytes;
}

// "MThd", length 6, format, track count, division.
inline Bytes Header(int format, int tracks, int division) {
  return Cat({{'M', 'T', 'h', 'd'},
              Be32(6),
              {0, static_cast<unsigned char>(format), static_cast<unsigned char>(tracks >> 8),
               static_cast<unsigned char>(tracks), static_cast<unsigned char>(division >> 8),
               static_cast<unsigned char>(division)}});
}

// "MTrk" around `events`, which are given whole (delta times included).
inline Bytes Track(const Bytes& events) {
  return Cat({{'M', 'T', 'r', 'k'}, Be32(static_cast<std::uint32_t>(events.size())), events});
}

inline const Bytes kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

inline Bytes NoteOn(std::uint32_t delta, int channel, int note, int velocity) {
  return Cat({Vlq(delta),
              {static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(note),
               static_cast<unsigned char>(velocity)}});
}
inline Bytes NoteOff(std::uint32_t delta, int channel, int note) {
  return Cat({Vlq(delta),
              {static_cast<unsigned char>(0x80 | channel), static_cast<unsigned char>(note), 64}});
}
inline Bytes Tempo(std::uint32_t delta, std::uint32_t microsecondsPerQuarter) {
  const Bytes value = Be32(microsecondsPerQuarter);
  return Cat({Vlq(delta), {0xFF, 0x51, 0x03}, {value.begin() + 1, value.end()}});
}
inline Bytes TrackName(const std::string& name) {
  return Cat({{0x00, 0xFF, 0x03},
              Vlq(static_cast<std::uint32_t>(name.size())),
              Bytes(name.begin(), name.end())});
}

inline Bytes Program(std::uint32_t delta, int channel, int program) {
  return Cat({Vlq(delta),
              {static_cast<unsigned char>(0xC0 | channel), static_cast<unsigned char>(program)}});
}

// A format-0 file of one track of `events`, 480 ticks a quarter.
inline Bytes Format0(const Bytes& events) {
  return Cat({Header(0, 1, 480), Track(Cat({events, kEndOfTrack}))});
}

// A format-1 file of one track per element of `tracks`, 480 ticks a quarter.
inline Bytes Format1(std::initializer_list<Bytes> tracks) {
  Bytes file = Header(1, static_cast<int>(tracks.size()), 480);
  for (const Bytes& events : tracks) file = Cat({file, Track(Cat({events, kEndOfTrack}))});
  return file;
}

}  // namespace pianino::testing
