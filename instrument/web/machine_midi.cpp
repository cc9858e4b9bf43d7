// The page's MIDI system is the browser's (web_midi_ports.h).
#include "instrument/midi_devices.h"
#include "instrument/rtmidi_ports.h"
#include "instrument/web/web_midi_ports.h"

namespace pianino {

void StartMachineMidi() {
  MidiDevices::Start(OpenWebMidiPorts());
}

}  // namespace pianino
