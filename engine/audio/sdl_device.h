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
#include <utility>
#include <vector>

#include "engine/audio/device.h"
#include "engine/base/result.h"

namespace engine {

// SDL's audio subsystem, stopped when its owner goes.
class SdlAudioSubsystem {
 public:
  static Result<SdlAudioSubsystem> Start();
  SdlAudioSubsystem(SdlAudioSubsystem&& other) noexcept
      : started_(std::exchange(other.started_, false)) {}
  SdlAudioSubsystem& operator=(SdlAudioSubsystem&&) = delete;
  ~SdlAudioSubsystem();

 private:
  SdlAudioSubsystem() = default;
  bool started_ = true;
};

// An open SDL audio device, closed when its owner goes.
class SdlAudioDeviceHandle {
 public:
  explicit SdlAudioDeviceHandle(SDL_AudioDeviceID id = 0) : id_(id) {}
  SdlAudioDeviceHandle(SdlAudioDeviceHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  SdlAudioDeviceHandle& operator=(SdlAudioDeviceHandle&& other) noexcept {
    std::swap(id_, other.id_);
    return *this;
  }
  ~SdlAudioDeviceHandle();
  SDL_AudioDeviceID get() const { return id_; }

 private:
  SDL_AudioDeviceID id_;
};

class SdlAudioDevice final : public AudioDevice {
 public:
  struct Settings {
    int sampleRate = 48000;  // frames per second asked for
    int bufferFrames = 256;  // frames per callback asked for
    // The rate is a demand, not a request: SDL converts if the hardware differs. A device
    // opened again for a running mixer must keep its rate.
    bool exactRate = false;
    // SDL's name of the output; "" for the system's default, which a sound server's stream
    // follows as the default changes.
    std::string output{};
  };

  // Any one thread at a time, once SDL's video (if any) has started: opening may take a while
  // (drivers that find no card are slow to say so), so the app does it on a worker. The error
  // (category Io) gives SDL's reason; the caller logs it.
  static Result<std::unique_ptr<SdlAudioDevice>> Open(const Settings& settings);
  ~SdlAudioDevice() override = default;

  const char* name() const override { return "SDL"; }
  int sampleRate() const override { return sample_rate_; }
  int bufferFrames() const override { return buffer_frames_; }
  void Start(Mixer& mixer) override;
  void Stop() override;
  long underruns() const override { return underruns_.load(std::memory_order_relaxed); }
  // SDL stops a device whose output went away, and posts SDL_AUDIODEVICEREMOVED for it.
  bool lost() const override;
  std::string output() const override { return output_; }
  std::vector<std::string> outputs() const override;

 private:
  explicit SdlAudioDevice(SdlAudioSubsystem subsystem) : subsystem_(std::move(subsystem)) {}
  static void Callback(void* user, Uint8* stream, int bytes);
  void Fill(float* out, int frames);

  // Declared in the order of opening, so that they close in the reverse one.
  SdlAudioSubsystem subsystem_;
  SdlAudioDeviceHandle device_;
  std::string output_;
  int sample_rate_ = 0;
  int buffer_frames_ = 0;
  Mixer* mixer_ = nullptr;  // written under SDL's device lock
  // Audio thread.
  std::chrono::steady_clock::time_point last_callback_{};
  std::atomic<long> underruns_{0};
};

}  // namespace engine
