// Platform glue for MIDI: MidiPorts over RtMidi. One client lists the inputs and one the outputs;
// each open input port has a client of its own, whose thread calls back with every message.
#include "instrument/rtmidi_ports.h"

#include <RtMidi.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/platform/log.h"
#include "instrument/midi_devices.h"

namespace pianino {

namespace {

// The name RtMidi gives every client made here; the port names in the two Open methods begin with
// it too.
constexpr const char* kClientName = "Pianino";

// Puts the failed action before RtMidi's own text, so that callers get an error value and no
// RtMidi exception leaves through their results.
engine::Error Failure(const std::string& what, const RtMidiError& error) {
  return {engine::Error::Category::Io, what + ": " + error.getMessage()};
}

// A name's place in the list is its port number, which PortNumber relies on, so nothing may be
// sorted or left out here. It serves both RtMidiIn and RtMidiOut.
template <typename Client>
std::vector<std::string> PortNames(Client& client) {
  std::vector<std::string> names;
  const unsigned count = client.getPortCount();
  for (unsigned i = 0; i < count; ++i) names.push_back(client.getPortName(i));
  return names;
}

// Port numbers shift as devices come and go, so a port is found by name at the moment of opening.
// Of two ports with one name the first wins: "B" in {"A", "B", "B"} gives 1.
template <typename Client>
std::optional<unsigned> PortNumber(Client& client, const std::string& name) {
  const std::vector<std::string> names = PortNames(client);
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<unsigned>(found - names.begin());
}

class RtMidiInput final : public MidiInput {
 public:
  RtMidiInput(RtMidi::Api api, MidiPorts::Receive receive)
      : receive_(std::move(receive)), client_(api, kClientName) {}

  void Open(unsigned port, const std::string& name) {
    // The callback is set before the port opens, since RtMidi queues messages that arrive while
    // there is none. It keeps the raw `this`, so the object must stay at one address while the
    // client lives.
    client_.setCallback(&RtMidiInput::Deliver, this);
    // System exclusive, timing and active sensing messages are dropped inside RtMidi and never
    // reach Deliver.
    client_.ignoreTypes(true, true, true);
    client_.openPort(port, std::string(kClientName) + " in: " + name);
  }

 private:
  // RtMidi's thread.
  static void Deliver(double, std::vector<unsigned char>* bytes, void* self) {
    // Longer messages are dropped whole, not cut, so the copy below writes three bytes at most.
    if (bytes == nullptr || bytes->empty() || bytes->size() > 3) return;
    MidiMessage message;
    message.size = static_cast<int>(bytes->size());
    std::copy(bytes->begin(), bytes->end(), message.bytes.begin());
    static_cast<RtMidiInput*>(self)->receive_(message);
  }

  // The client goes first: its destructor stops its thread, which calls the receiver.
  MidiPorts::Receive receive_;
  RtMidiIn client_;
};

class RtMidiOutput final : public MidiOutput {
 public:
  explicit RtMidiOutput(RtMidi::Api api) : client_(api, kClientName) {}
  void Open(unsigned port, const std::string& name) {
    client_.openPort(port, std::string(kClientName) + " out: " + name);
  }
  // A failed send loses the message without telling the caller; no RtMidi exception gets out.
  void Send(const MidiMessage& message) override {
    try {
      client_.sendMessage(message.bytes.data(), static_cast<size_t>(message.size));
    } catch (const RtMidiError&) {
      // A port unplugged while playing: the port list's next look closes it.
    }
  }

 private:
  RtMidiOut client_;
};

class RtMidiPorts final : public MidiPorts {
 public:
  std::vector<std::string> Inputs() override { return Names(inputs_); }
  std::vector<std::string> Outputs() override { return Names(outputs_); }

  engine::Result<std::unique_ptr<MidiInput>> OpenInput(const std::string& name,
                                                       Receive receive) override {
    try {
      const std::optional<unsigned> port = PortNumber(inputs_, name);
      if (!port) return NoSuchPort("input", name);
      // The port's number is the listing client's: a client of the same system counts alike.
      auto input = std::make_unique<RtMidiInput>(inputs_.getCurrentApi(), std::move(receive));
      // If this throws, unwinding destroys the half-opened input, and the catch below turns the
      // exception into an error result.
      input->Open(*port, name);
      return std::unique_ptr<MidiInput>(std::move(input));
    } catch (const RtMidiError& error) {
      return Failure("cannot open the MIDI input " + name, error);
    }
  }

  engine::Result<std::unique_ptr<MidiOutput>> OpenOutput(const std::string& name) override {
    try {
      const std::optional<unsigned> port = PortNumber(outputs_, name);
      if (!port) return NoSuchPort("output", name);
      auto output = std::make_unique<RtMidiOutput>(outputs_.getCurrentApi());
      output->Open(*port, name);
      return std::unique_ptr<MidiOutput>(std::move(output));
    } catch (const RtMidiError& error) {
      return Failure("cannot open the MIDI output " + name, error);
    }
  }

 private:
  // The ordinary failure: the name was listed once, but the fresh look in OpenInput or OpenOutput
  // no longer finds it.
  static engine::Error NoSuchPort(const char* kind, const std::string& name) {
    return {engine::Error::Category::Io,
            std::string("no MIDI ") + kind + " named " + name + " (it was unplugged)"};
  }

  // A failing look lists nothing this time and tries again at the next.
  template <typename Client>
  static std::vector<std::string> Names(Client& client) {
    try {
      return PortNames(client);
    } catch (const RtMidiError&) {
      return {};
    }
  }

  // These two clients list ports and never open one. RtMidi picks the system for them, and the
  // clients that open ports are given that choice through getCurrentApi.
  RtMidiIn inputs_{RtMidi::UNSPECIFIED, kClientName};
  RtMidiOut outputs_{RtMidi::UNSPECIFIED, kClientName};
};

}  // namespace

// Both listing clients are constructed inside this try, so a machine without a MIDI system shows
// up here as an RtMidiError and becomes an error result.
engine::Result<std::unique_ptr<MidiPorts>> OpenRtMidiPorts() {
  try {
    return std::unique_ptr<MidiPorts>(std::make_unique<RtMidiPorts>());
  } catch (const RtMidiError& error) {
    return Failure("no MIDI system", error);
  }
}

// MidiDevices is started exactly once on either path, with null standing for no MIDI system.
void StartMachineMidi() {
  engine::Result<std::unique_ptr<MidiPorts>> ports = OpenRtMidiPorts();
  if (!ports) {
    engine::Log::Info("MIDI is unavailable (" + ports.error().message +
                      "): MIDI keyboards and synthesizers are not used in this run");
    MidiDevices::Start(nullptr);
    return;
  }
  MidiDevices::Start(std::move(ports).value());
}

}  // namespace pianino
