/*
 * Puts the played events in time order, turns each time into a whole tick and writes the gap since
 * the event before as a delta ahead of the message's bytes. WriteSmf builds the track first,
 * because its chunk header states the length before the data.
 */
#include "instrument/smf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pianino {
namespace {

using Bytes = std::vector<unsigned char>;

// 480 * 1e6 / 500000 = 960 ticks a second.
constexpr double kTicksPerSecond = kTicksPerQuarter * 1e6 / kMicrosecondsPerQuarter;
// A delta time is at most four bytes of seven bits: some 77 hours, far beyond any take, so later
// times are held there.
constexpr std::int64_t kLatestTick = (std::int64_t{1} << 28) - 1;

void PutBigEndian(Bytes& out, std::uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
    out.push_back(static_cast<unsigned char>(value >> shift));
  }
}

// Takes seven-bit groups from the low end, then writes them from the high end, the top bit set on
// each but the last. Zero still gives one byte.
void PutVariableLength(Bytes& out, std::uint32_t value) {
  unsigned char groups[4];
  int count = 0;
  do {
    groups[count++] = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
  } while (value != 0 && count < 4);
  while (count-- > 1) out.push_back(static_cast<unsigned char>(groups[count] | 0x80));
  out.push_back(groups[0]);
}

std::int64_t TickOf(double seconds) {
  if (!(seconds > 0)) return 0;  // NaN too
  // The cap comes before the rounding, so that an infinite time never reaches llround.
  return std::llround(std::min(seconds * kTicksPerSecond, static_cast<double>(kLatestTick)));
}

Bytes TrackEvents(std::span<const PlayedEvent> events) {
  std::vector<PlayedEvent> ordered(events.begin(), events.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const PlayedEvent& a, const PlayedEvent& b) {
    return a.seconds < b.seconds;
  });
  Bytes out;
  // The tempo the ticks were counted at, so that every reader times them alike.
  out.insert(out.end(), {0x00, 0xFF, 0x51, 0x03});
  PutBigEndian(out, kMicrosecondsPerQuarter, 3);
  std::int64_t at = 0;
  for (const PlayedEvent& event : ordered) {
    const MidiMessage& message = event.message;
    // A message without a status byte is skipped before `at` moves, so the next delta still counts
    // from the last event written.
    if (message.size < 1 || (message.bytes[0] & 0x80) == 0) continue;
    const std::int64_t tick = TickOf(event.seconds);
    // Both ticks count from the start of the take, so rounding errors don't add up over a long
    // one.
    PutVariableLength(out, static_cast<std::uint32_t>(tick - at));
    at = tick;
    out.insert(out.end(), message.bytes.begin(), message.bytes.begin() + message.size);
  }
  out.insert(out.end(), {0x00, 0xFF, 0x2F, 0x00});
  return out;
}

}  // namespace

std::vector<unsigned char> WriteSmf(std::span<const PlayedEvent> events) {
  const Bytes track = TrackEvents(events);
  Bytes file{'M', 'T', 'h', 'd'};
  PutBigEndian(file, 6, 4);
  PutBigEndian(file, 0, 2);  // format 0
  PutBigEndian(file, 1, 2);  // one track
  PutBigEndian(file, kTicksPerQuarter, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  PutBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace pianino
