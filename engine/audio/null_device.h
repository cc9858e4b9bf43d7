#pragma once
// NullAudioDevice: renders in real time on a thread of its own and throws the blocks away, so
// that voices end and taps run when no sound card can be opened. A block that is not ready by
// the time the one before it has played out counts as an underrun, as on a sound card.

#include <atomic>
#include <condition_variable>
#include <mutex>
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
  long underruns() const override { return late_blocks_.load(std::memory_order_relaxed); }

 private:
  void Run(Mixer& mixer);

  const int sample_rate_;
  const int buffer_frames_;
  std::atomic<long> late_blocks_{0};
  // Only the device's thread sleeps on them, and only a stop wakes it.
  std::mutex sleep_mutex_;
  std::condition_variable sleep_;
  bool stopping_ = false;  // under sleep_mutex_
  std::thread thread_;
};

}  // namespace engine
