#pragma once
// FakeMidiPorts: a MIDI system for tests and benchmarks. Inputs and outputs are plugged and
// unplugged by name; Deliver hands a message to the input port's delivery thread, which calls
// the receiver there, as a real system's thread would; what is sent to an output is recorded.
// The system can outlive or die before the MidiDevices holding it: its state is shared.

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "instrument/midi_ports.h"

namespace pianino::testing {

class FakeMidiPorts final : public MidiPorts {
 public:
  struct State {
    // Main thread only.
    std::vector<std::string> inputs, outputs;
    std::vector<std::pair<std::string, MidiMessage>> sent;  // output name, message
    int inputsOpened = 0;

    // Shared with the delivery thread.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::map<std::string, MidiPorts::Receive> receivers;  // the open inputs
    std::deque<std::pair<std::string, MidiMessage>> queued;

    // Any thread: delivered on the delivery thread if the input is open when its turn comes.
    void Deliver(const std::string& input, const MidiMessage& message) {
      {
        std::lock_guard lock(mutex);
        queued.emplace_back(input, message);
      }
      wake.notify_one();
    }
    // Any thread: every message handed over so far has been delivered or dropped.
    bool Idle() {
      std::lock_guard lock(mutex);
      return queued.empty();
    }
  };

  FakeMidiPorts() : FakeMidiPorts(std::make_shared<State>()) {}
  explicit FakeMidiPorts(std::shared_ptr<State> state)
      : state_(std::move(state)),
        thread_([state = state_](std::stop_token stop) { Run(*state, stop); }) {}
  ~FakeMidiPorts() override {
    thread_.request_stop();
    state_->wake.notify_all();
  }

  std::shared_ptr<State> state() const { return state_; }

  std::vector<std::string> Inputs() override { return state_->inputs; }
  std::vector<std::string> Outputs() override { return state_->outputs; }

  engine::Result<std::unique_ptr<MidiInput>> OpenInput(const std::string& name,
                                                       Receive receive) override {
    if (std::find(state_->inputs.begin(), state_->inputs.end(), name) == state_->inputs.end()) {
      return engine::Error{engine::Error::Category::Io, "no MIDI input named " + name};
    }
    ++state_->inputsOpened;
    {
      std::lock_guard lock(state_->mutex);
      state_->receivers[name] = std::move(receive);
    }
    return std::unique_ptr<MidiInput>(std::make_unique<Input>(state_, name));
  }

  engine::Result<std::unique_ptr<MidiOutput>> OpenOutput(const std::string& name) override {
    if (std::find(state_->outputs.begin(), state_->outputs.end(), name) == state_->outputs.end()) {
      return engine::Error{engine::Error::Category::Io, "no MIDI output named " + name};
    }
    return std::unique_ptr<MidiOutput>(std::make_unique<Output>(state_, name));
  }

 private:
  class Input final : public MidiInput {
   public:
    Input(std::shared_ptr<State> state, std::string name)
        : state_(std::move(state)), name_(std::move(name)) {}
    // Waits for a delivery in progress: the receiver is never called once this returns.
    ~Input() override {
      std::lock_guard lock(state_->mutex);
      state_->receivers.erase(name_);
    }

   private:
    std::shared_ptr<State> state_;
    std::string name_;
  };

  class Output final : public MidiOutput {
   public:
    Output(std::shared_ptr<State> state, std::string name)
        : state_(std::move(state)), name_(std::move(name)) {}
    void Send(const MidiMessage& message) override { state_->sent.emplace_back(name_, message); }

   private:
    std::shared_ptr<State> state_;
    std::string name_;
  };

  // The delivery thread. Receivers are called under the lock, so that closing an input waits.
  static void Run(State& state, std::stop_token stop) {
    std::unique_lock lock(state.mutex);
    while (state.wake.wait(lock, stop, [&] { return !state.queued.empty(); })) {
      const auto [input, message] = state.queued.front();
      if (const auto found = state.receivers.find(input); found != state.receivers.end()) {
        found->second(message);
      }
      state.queued.pop_front();
    }
  }

  std::shared_ptr<State> state_;
  std::jthread thread_;
};

}  // namespace pianino::testing
