#pragma once
// FakeAudioDevice: a device that renders nothing, counts its starts, plays on and lists the
// outputs the test gives it, and goes away when the test says so.

#include <string>
#include <vector>

#include "engine/audio/device.h"

namespace engine::testing {

class FakeAudioDevice final : public AudioDevice {
 public:
  explicit FakeAudioDevice(const char* name, int sampleRate = 48000)
      : name_(name), sample_rate_(sampleRate) {}
  const char* name() const override { return name_; }
  int sampleRate() const override { return sample_rate_; }
  int bufferFrames() const override { return 64; }
  void Start(Mixer&) override { ++starts; }
  void Stop() override {}
  bool lost() const override { return gone; }
  std::string output() const override { return playsOn; }
  std::vector<std::string> outputs() const override { return listed; }

  bool gone = false;
  int starts = 0;
  std::string playsOn;              // "" for the system's default
  std::vector<std::string> listed;  // the outputs its driver lists

 private:
  const char* name_;
  int sample_rate_;
};

}  // namespace engine::testing
