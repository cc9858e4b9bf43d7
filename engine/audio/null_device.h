#pragma once
// NullAudioDevice: renders in real time on a thread of its own and throws the blocks away, so
// that voices end and taps run when no sound card can be opened.

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/device.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  NullAudioDevice(int sampleRate, int bufferFrames);
  ~NullAudioDevice() override { Stop(); }

  const char* name() const override { return "null"; }
  int sampleRate() const override { return sample_rate_; }
  int bufferFrames() const override { return buffer_frames_; }
  void Start(Mixer& mixer) override;
  void Stop() override;

 private:
  void Run(std::stop_token stop, Mixer& mixer);

  const int sample_rate_;
  const int buffer_frames_;
  std::jthread thread_;
};

}  // namespace engine
