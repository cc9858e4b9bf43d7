/*
 * Keeps one process-wide instance and reconciles its open ports with the system's port list at
 * each look. An input message starts on its port's thread, is posted to the main thread and there
 * reaches one shared event. inputs_ is what callers see and open_ holds the ports behind it, so an
 * input whose port failed to open is in the first only. Choices are loaded at construction and
 * written back as they change.
 */
#include "instrument/midi_devices.h"

#include <algorithm>
#include <utility>

#include "engine/core/frames.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"

namespace pianino {

namespace {

using engine::Log;
using engine::SettingsStore;

std::unique_ptr<MidiDevices>& running() {
  static std::unique_ptr<MidiDevices> devices;
  return devices;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

MidiDevices& MidiDevices::Start(std::unique_ptr<MidiPorts> ports) {
  Stop();
  running().reset(new MidiDevices(std::move(ports)));
  running()->Look();
  return *running();
}

void MidiDevices::Stop() {
  running().reset();
}

MidiDevices* MidiDevices::current() {
  return running().get();
}

engine::Event<const MidiMessage&>& MidiDevices::received() {
  // Lives outside the instance, so listeners stay subscribed across Stop and a new Start.
  static engine::Event<const MidiMessage&> event;
  return event;
}

MidiDevices::MidiDevices(std::unique_ptr<MidiPorts> ports)
    : ports_(std::move(ports)),
      output_name_(SettingsStore::GetString(kOutputKey)),
      curve_(VelocityCurveFrom(SettingsStore::GetInt(kCurveKey))),
      songs_to_output_(SettingsStore::GetInt(kTrainingOutKey) != 0) {}

// The ports stop delivering before the inputs they deliver to go.
MidiDevices::~MidiDevices() {
  open_.clear();
}

void MidiDevices::Watch() {
  if (engine::Time::realTimeAsDouble() - last_look_ >= kLookSeconds) Look();
  // A keyboard plugged in is seen within a look even on a window that sleeps.
  if (ports_) {
    // With the last look at 10.0 s and the time now 10.4 s, this asks for a frame within 0.6 s.
    engine::Frames::RequestWithin(last_look_ + kLookSeconds - engine::Time::realTimeAsDouble());
  }
}

void MidiDevices::Look() {
  // Noted before the early return, so that without a MIDI system Watch still comes here only once
  // per interval.
  last_look_ = engine::Time::realTimeAsDouble();
  if (!ports_) return;
  const std::vector<std::string> names = ports_->Inputs();
  for (auto it = open_.begin(); it != open_.end();) {
    if (Holds(names, it->input->name)) {
      ++it;
      continue;
    }
    Log::Info("MIDI input " + it->input->name + " is gone");
    std::erase(inputs_, it->input);
    it = open_.erase(it);
  }
  OpenNewInputs(names);
  outputs_ = ports_->Outputs();
  if (output_ && !Holds(outputs_, output_name_)) {
    Log::Info("MIDI output " + output_name_ + " is gone");
    // output_name_ stays, so the port is opened again when a later look lists it.
    output_.reset();
  }
  OpenChosenOutput();
}

void MidiDevices::OpenNewInputs(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // Matches by name against inputs_, which grows in this loop, so two ports of one name yield a
    // single input.
    const bool known = std::any_of(inputs_.begin(), inputs_.end(),
                                   [&](const auto& input) { return input->name == name; });
    if (known) continue;
    auto input = std::make_shared<Input>(Input{name});
    std::weak_ptr<Input> to = input;
    auto port = ports_->OpenInput(name, [to](const MidiMessage& message) {
      // Runs on the port's thread while Deliver runs later, so the message is captured by copy to
      // outlive this callback, and the weak pointer lets messages queued for a closed input
      // expire.
      engine::MainThread::Post([to, message] { Deliver(to, message); });
    });
    if (!port) {
      // A port that cannot be opened is listed all the same, without activity; it is tried
      // again once it has gone and come back.
      Log::Warning(port.error().message);
    } else {
      Log::Info("MIDI input " + name + " is open");
      open_.push_back({input, std::move(port).value()});
    }
    inputs_.push_back(std::move(input));
  }
  // Ports that could not be opened leave the list with their port, so that they are tried again.
  std::erase_if(inputs_, [&](const auto& input) { return !Holds(names, input->name); });
}

void MidiDevices::OpenChosenOutput() {
  if (output_ || output_name_.empty() || !Holds(outputs_, output_name_)) return;
  auto port = ports_->OpenOutput(output_name_);
  if (!port) {
    Log::Warning(port.error().message);
    // output_ stays null, so unlike a failed input this is tried again at the next look.
    return;
  }
  Log::Info("MIDI output " + output_name_ + " is open");
  output_ = std::move(port).value();
}

void MidiDevices::Deliver(const std::weak_ptr<Input>& to, const MidiMessage& message) {
  const std::shared_ptr<Input> input = to.lock();
  if (!input) return;
  input->lastMessage = engine::Time::realTimeAsDouble();
  ++input->messages;
  received().Invoke(message);
}

void MidiDevices::ChooseOutput(const std::string& name) {
  if (name == output_name_) return;
  output_.reset();
  output_name_ = name;
  SettingsStore::SetString(kOutputKey, name);
  // Checks the port list of the last look; a port plugged in since then is opened by the next one.
  if (ports_) OpenChosenOutput();
}

void MidiDevices::ChooseCurve(VelocityCurve curve) {
  curve_ = curve;
  SettingsStore::SetInt(kCurveKey, static_cast<int>(curve));
}

void MidiDevices::ChooseSongsToOutput(bool send) {
  songs_to_output_ = send;
  SettingsStore::SetInt(kTrainingOutKey, send ? 1 : 0);
}

void MidiDevices::Send(const MidiMessage& message) {
  // With no open output the message is dropped, not kept for later.
  if (output_) output_->Send(message);
}

}  // namespace pianino
