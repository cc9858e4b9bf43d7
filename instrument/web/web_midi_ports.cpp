/*
 * Connects the instrument's MIDI ports to the browser's Web MIDI through small script functions.
 * Opening a port gives it a number, the handle, under which the script keeps the port and, for an
 * input, Receivers keeps the callback. Incoming messages travel from the port's script handler
 * through pianino_midi_received to that callback; outgoing ones go from Send to SendOnPort.
 * Destroying an input or output object closes its port and frees the handle's entries.
 */
#include "instrument/web/web_midi_ports.h"

#include <emscripten/emscripten.h>

#include <map>
#include <sstream>

namespace pianino {

namespace {

// Script, not C++: laid out by hand. Ports are found by name in the access web_midi.js keeps;
// an open one is known by the handle given here.
// clang-format off
EM_JS(int, PortNamesSize, (int outputs), {
  const access = Module['pianinoMidi'].access;
  if (!access) return 1;
  const names = [...(outputs ? access.outputs : access.inputs).values()].map(function(p) { return p.name; });
  return lengthBytesUTF8(names.join('\n')) + 1;
});
// The size must be the one PortNamesSize gave, which counts the terminating zero; stringToUTF8
// cuts off whatever does not fit. Without access this writes an empty string.
EM_JS(void, CopyPortNames, (int outputs, char* names, int size), {
  const access = Module['pianinoMidi'].access;
  const ports = access ? [...(outputs ? access.outputs : access.inputs).values()] : [];
  stringToUTF8(ports.map(function(p) { return p.name; }).join('\n'), names, size);
});
// Answers 1 when the port was found and 0 otherwise. Among ports of the same name the first one is
// opened.
EM_JS(int, OpenPort, (int outputs, const char* name, int handle), {
  const midi = Module['pianinoMidi'];
  if (!midi.access) return 0;
  const wanted = UTF8ToString(name);
  const port = [...(outputs ? midi.access.outputs : midi.access.inputs).values()]
      .find(function(p) { return p.name === wanted; });
  if (!port) return 0;
  midi.open.set(handle, port);
  if (!outputs) {
    port.onmidimessage = function(event) {
      const bytes = event.data;
      // Channel messages only: system ones (sysex, clock, active sensing) never reach the keys.
      if (bytes.length === 0 || bytes[0] < 0x80 || bytes[0] >= 0xF0) return;
      // Missing data bytes are passed as 0 and the size tells how many are real: a program change
      // C0 05 arrives as C0, 05, 0 with size 2.
      Module['_pianino_midi_received'](handle, bytes[0], bytes[1] || 0, bytes[2] || 0,
                                       Math.min(bytes.length, 3));
    };
  }
  return 1;
});
// Only input ports have onmidimessage, hence the test; clearing it stops further messages for this
// handle.
EM_JS(void, ClosePort, (int handle), {
  const midi = Module['pianinoMidi'];
  const port = midi.open.get(handle);
  if (port && 'onmidimessage' in port) port.onmidimessage = null;
  midi.open.delete(handle);
});
// The slice drops the padding, as Web MIDI rejects a message with surplus bytes: C0, 05, 0 with
// size 2 is sent as C0 05. An unknown handle sends nothing.
EM_JS(void, SendOnPort, (int handle, int status, int first, int second, int size), {
  const port = Module['pianinoMidi'].open.get(handle);
  if (port) port.send([status, first, second].slice(0, size));
});
// clang-format on

std::map<int, MidiPorts::Receive>& Receivers() {
  static std::map<int, MidiPorts::Receive> receivers;
  return receivers;
}

// Inputs and outputs draw from one sequence because the script keeps both in the same map. Numbers
// start at 1 and are not reused, even after a failed open.
int NextHandle() {
  static int last = 0;
  return ++last;
}

std::vector<std::string> PortNames(bool outputs) {
  std::string names(static_cast<std::size_t>(PortNamesSize(outputs)), '\0');
  CopyPortNames(outputs, names.data(), static_cast<int>(names.size()));
  std::vector<std::string> list;
  // Reading through c_str() stops at the terminating zero, which would otherwise end up in the
  // last name. With no ports the text is empty and so is the list.
  std::istringstream lines(names.c_str());
  for (std::string name; std::getline(lines, name);) list.push_back(name);
  return list;
}

engine::Error NoPort(const std::string& name) {
  return {engine::Error::Category::Io, "MIDI port " + name + " is not there"};
}

class WebMidiInput : public MidiInput {
 public:
  explicit WebMidiInput(int handle) : handle_(handle) {}
  ~WebMidiInput() override {
    ClosePort(handle_);
    Receivers().erase(handle_);
  }

 private:
  int handle_;
};

class WebMidiOutput : public MidiOutput {
 public:
  explicit WebMidiOutput(int handle) : handle_(handle) {}
  ~WebMidiOutput() override { ClosePort(handle_); }
  void Send(const MidiMessage& message) override {
    SendOnPort(handle_, message.bytes[0], message.bytes[1], message.bytes[2], message.size);
  }

 private:
  int handle_;
};

class WebMidiPorts : public MidiPorts {
 public:
  std::vector<std::string> Inputs() override { return PortNames(false); }
  std::vector<std::string> Outputs() override { return PortNames(true); }

  engine::Result<std::unique_ptr<MidiInput>> OpenInput(const std::string& name,
                                                       Receive receive) override {
    const int handle = NextHandle();
    // The receiver is registered before the port opens, so that even the first message finds it; a
    // failed open takes it out again.
    Receivers()[handle] = std::move(receive);
    if (OpenPort(false, name.c_str(), handle) == 0) {
      Receivers().erase(handle);
      return NoPort(name);
    }
    return std::unique_ptr<MidiInput>(std::make_unique<WebMidiInput>(handle));
  }

  engine::Result<std::unique_ptr<MidiOutput>> OpenOutput(const std::string& name) override {
    const int handle = NextHandle();
    if (OpenPort(true, name.c_str(), handle) == 0) return NoPort(name);
    return std::unique_ptr<MidiOutput>(std::make_unique<WebMidiOutput>(handle));
  }
};

}  // namespace

std::unique_ptr<MidiPorts> OpenWebMidiPorts() {
  return std::make_unique<WebMidiPorts>();
}

}  // namespace pianino

extern "C" EMSCRIPTEN_KEEPALIVE void pianino_midi_received(int handle, int status, int first,
                                                           int second, int size) {
  const auto it = pianino::Receivers().find(handle);
  // A message whose handle has no receiver, such as one for an input already closed, is dropped.
  if (it == pianino::Receivers().end()) return;
  it->second({{static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(first),
               static_cast<std::uint8_t>(second)},
              size});
}
