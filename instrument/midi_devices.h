#pragma once
// MidiDevices: the process's MIDI keyboards and synthesizers. It keeps every input port open
// (those there at the start and those plugged in later: it looks at the port list once a
// second), hands their messages to the main thread through MainThread::Post, so that a note is
// played as soon as the frame loop wakes rather than at the next frame's timer, and sends what
// the player plays to the output port chosen. The velocity curve, the output port and whether a
// training song's notes go out too are the player's choices, kept in the settings store.
//
// With no MIDI system (none on the machine) it lists no port and delivers nothing.
// Main thread only, except where said.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "instrument/midi_ports.h"
#include "instrument/velocity_curve.h"

namespace pianino {

class MidiDevices {
 public:
  static constexpr double kLookSeconds = 1.0;  // real time between looks at the port list
  // Settings keys.
  static constexpr const char* kCurveKey = "midi_velocity_curve";      // int, a VelocityCurve
  static constexpr const char* kOutputKey = "midi_output";             // string, "" for none
  static constexpr const char* kTrainingOutKey = "midi_output_songs";  // int, 1 sends songs too

  struct Input {
    std::string name;
    double lastMessage = -1;  // real time of the latest message, seconds; -1 before the first
    long messages = 0;
  };

  // Takes the system (null when there is none), opens every input and the chosen output.
  // A running one is stopped first.
  static MidiDevices& Start(std::unique_ptr<MidiPorts> ports);
  // Closes every port; messages still on their way to the main thread are dropped.
  static void Stop();
  static MidiDevices* current();
  // Every message of every input, on the main thread, each port's in the order they came.
  static engine::Event<const MidiMessage&>& received();

  bool available() const { return ports_ != nullptr; }

  // Looks at the port list when kLookSeconds have passed since the last look.
  void Watch();
  // Looks now: opens the inputs that came, forgets those that went, opens the chosen output
  // once it is there.
  void Look();

  const std::vector<std::shared_ptr<Input>>& inputs() const { return inputs_; }
  const std::vector<std::string>& outputs() const { return outputs_; }  // as of the last look

  const std::string& output() const { return output_name_; }
  bool outputOpen() const { return output_ != nullptr; }
  void ChooseOutput(const std::string& name);  // "" for none
  VelocityCurve curve() const { return curve_; }
  void ChooseCurve(VelocityCurve curve);
  bool songsToOutput() const { return songs_to_output_; }
  void ChooseSongsToOutput(bool send);

  // To the chosen output, when it is open.
  void Send(const MidiMessage& message);

  ~MidiDevices();

 private:
  struct OpenInput {
    std::shared_ptr<Input> input;
    std::unique_ptr<MidiInput> port;
  };

  explicit MidiDevices(std::unique_ptr<MidiPorts> ports);
  void OpenNewInputs(const std::vector<std::string>& names);
  void OpenChosenOutput();
  static void Deliver(const std::weak_ptr<Input>& to, const MidiMessage& message);

  std::unique_ptr<MidiPorts> ports_;
  std::vector<std::shared_ptr<Input>> inputs_;
  std::vector<OpenInput> open_;
  std::vector<std::string> outputs_;
  std::unique_ptr<MidiOutput> output_;
  std::string output_name_;
  VelocityCurve curve_ = VelocityCurve::kLinear;
  bool songs_to_output_ = false;
  double last_look_ = 0;
};

}  // namespace pianino
