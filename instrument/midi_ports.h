#pragma once
// MidiPorts: the MIDI system as the instrument sees it, so that the devices can be a real
// system (rtmidi_ports.h) or a test's fake. It lists the input and output ports by name and
// opens them; an input port delivers its messages on a thread of its own (the system's), an
// output port sends from the main thread.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace pianino {

// One channel message: status byte and up to two data bytes. System messages (sysex, clock,
// active sensing) never reach the instrument.
struct MidiMessage {
  std::array<std::uint8_t, 3> bytes{};
  int size = 0;

  bool operator==(const MidiMessage&) const = default;

  static MidiMessage NoteOn(int note, int velocity, int channel = 0) {
    return {{static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(note),
             static_cast<std::uint8_t>(velocity)},
            3};
  }
  static MidiMessage NoteOff(int note, int channel = 0) {
    return {{static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(note), 0}, 3};
  }
  static MidiMessage Controller(int controller, int value, int channel = 0) {
    return {{static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(controller),
             static_cast<std::uint8_t>(value)},
            3};
  }
};

// An open input port: it delivers while it lives and stops before its destructor returns.
class MidiInput {
 public:
  virtual ~MidiInput() = default;
};

class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  // Main thread.
  virtual void Send(const MidiMessage& message) = 0;
};

class MidiPorts {
 public:
  // Called on the port's own thread, never on the main thread's.
  using Receive = std::function<void(const MidiMessage&)>;

  virtual ~MidiPorts() = default;
  // Main thread: the ports there are now, by name.
  virtual std::vector<std::string> Inputs() = 0;
  virtual std::vector<std::string> Outputs() = 0;
  // Main thread. The error says which port could not be opened and why.
  virtual engine::Result<std::unique_ptr<MidiInput>> OpenInput(const std::string& name,
                                                               Receive receive) = 0;
  virtual engine::Result<std::unique_ptr<MidiOutput>> OpenOutput(const std::string& name) = 0;
};

}  // namespace pianino
