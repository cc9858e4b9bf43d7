#pragma once
// The MIDI system of the machine through RtMidi (the ALSA sequencer, or JACK where it runs).

#include <memory>

#include "engine/base/result.h"
#include "instrument/midi_ports.h"

namespace pianino {

// Main thread. An error when the machine has no MIDI system (no ALSA sequencer in a container);
// RtMidi and ALSA may have written their own lines to standard error by then.
engine::Result<std::unique_ptr<MidiPorts>> OpenRtMidiPorts();

// Main thread: MidiDevices on the machine's MIDI system, or with none, which the log says once.
void StartMachineMidi();

}  // namespace pianino
