#pragma once
// A writer of Standard MIDI Files for what the player played: format 0, one track, at a fixed
// tempo of 120 quarters a minute and kTicksPerQuarter ticks a quarter, so that a tick is 1/960 s
// and the times keep to about a millisecond. Any thread; no state.

#include <span>
#include <vector>

#include "instrument/midi_ports.h"

namespace pianino {

struct PlayedEvent {
  double seconds = 0;   // from the start of the take; earlier ones are written at its start
  MidiMessage message;  // a note-on, note-off or controller
};

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kMicrosecondsPerQuarter = 500'000;

// The file's bytes, its events in time order (those at one time in the order given).
std::vector<unsigned char> WriteSmf(std::span<const PlayedEvent> events);

}  // namespace pianino
