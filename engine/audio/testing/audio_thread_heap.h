#pragma once
// Counting what the audio thread takes from and gives back to the heap, for the tests of its
// rule (no allocation, no free while rendering).
//
// Linking engine_audio_testing replaces the global operator new and delete (every form) of the
// whole test binary. They count only on a thread inside an AudioThreadScope; every other thread
// pays one thread-local check. Memory from malloc directly is not seen: the code that renders is
// C++ and allocates through new.

#include <vector>

#include "engine/audio/device.h"

namespace engine::testing {

// While one exists, the calling thread's allocations and frees are counted.
class AudioThreadScope {
 public:
  AudioThreadScope();
  ~AudioThreadScope();
  AudioThreadScope(const AudioThreadScope&) = delete;
  AudioThreadScope& operator=(const AudioThreadScope&) = delete;
};

struct HeapUse {
  long allocations = 0;
  long frees = 0;
};
// Counted since the program started or the last reset, on any thread inside a scope.
HeapUse AudioThreadHeapUse();
void ResetAudioThreadHeapUse();

// A device that the test pulls, like the offline one, rendering each block inside an
// AudioThreadScope and nothing else: freeing ended voices stays with the caller's Update.
class CountedDevice final : public AudioDevice {
 public:
  explicit CountedDevice(int sampleRate = 48000, int bufferFrames = 128)
      : sample_rate_(sampleRate),
        buffer_frames_(bufferFrames),
        block_(static_cast<std::size_t>(bufferFrames) * Mixer::kChannels) {}

  const char* name() const override { return "counted"; }
  int sampleRate() const override { return sample_rate_; }
  int bufferFrames() const override { return buffer_frames_; }
  void Start(Mixer& mixer) override { mixer_ = &mixer; }
  void Stop() override { mixer_ = nullptr; }

  // One block of bufferFrames() frames, rendered as the audio thread.
  const std::vector<float>& Render() {
    AudioThreadScope audio;
    if (mixer_ != nullptr) mixer_->Render(block_.data(), buffer_frames_);
    return block_;
  }

 private:
  const int sample_rate_;
  const int buffer_frames_;
  std::vector<float> block_;
  Mixer* mixer_ = nullptr;
};

}  // namespace engine::testing
