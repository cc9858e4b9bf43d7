// A page has no RtMidi: until MIDI keyboards come through the browser, it plays without them and
// says so once, as the desktop does on a machine with no MIDI system.

#include "engine/platform/log.h"
#include "instrument/midi_devices.h"
#include "instrument/rtmidi_ports.h"

namespace pianino {

void StartMachineMidi() {
  engine::Log::Info(
      "MIDI is unavailable (this page has no MIDI access yet): MIDI keyboards and synthesizers "
      "are not used in this run");
  MidiDevices::Start(nullptr);
}

}  // namespace pianino
