#pragma once
// The browser's MIDI (Web MIDI, where the browser has it) as the instrument's MidiPorts. The
// page asks for MIDI access as it starts (web_midi.js); until the player grants it, and in a
// browser without Web MIDI, there are no ports. Messages come on the page's own thread, which is
// the main thread: MidiDevices posts them on all the same.

#include <memory>

#include "instrument/midi_ports.h"

namespace pianino {

std::unique_ptr<MidiPorts> OpenWebMidiPorts();

}  // namespace pianino
