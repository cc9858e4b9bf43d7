#pragma once
// SdlAudioDevice: the sound card, through SDL2's audio callback (SDL's audio thread renders).
//
// The mixer's format is asked for (float, stereo); SDL converts if the hardware differs. The
// rate and the buffer size are requests: SDL may give another rate, and a smaller or larger
// buffer where the driver wants one. Underruns are counted when a callback comes later than the
// previous block could last.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "engine/audio/device.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  struct Settings {
    int sampleRate = 48000;  // frames per second asked for
    int bufferFrames = 256;  // frames per callback asked for
  };

  // Main thread. Null, with the reason in `error`, when no device can be opened.
  static std::unique_ptr<SdlAudioDevice> Open(const Settings& settings, std::string& error);
  ~SdlAudioDevice() override;

  const char* name() const override { return "SDL"; }
  int sampleRate() const override { return sample_rate_; }
  int bufferFrames() const override { return buffer_frames_; }
  void Start(Mixer& mixer) override;
  void Stop() override;
  long underruns() const override { return underruns_.load(std::memory_order_relaxed); }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* user, Uint8* stream, int bytes);
  void Fill(float* out, int frames);

  SDL_AudioDeviceID id_ = 0;
  int sample_rate_ = 0;
  int buffer_frames_ = 0;
  Mixer* mixer_ = nullptr;  // written under SDL's device lock
  // Audio thread.
  std::chrono::steady_clock::time_point last_callback_{};
  std::atomic<long> underruns_{0};
};

}  // namespace engine
